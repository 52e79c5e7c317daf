#include "viewer/window_commands.h"

#include "resources/resource_ids.h"
#include "viewer/camera_window.h"
#include "viewer/menu_ids.h"

namespace orbilens {
namespace {

void FillParent(HWND viewer) {
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    // A window that was maximised and then moved still counts as maximised, and would stay where it is.
    SetWindowLongW(viewer, GWL_STYLE, GetWindowLongW(viewer, GWL_STYLE) & ~WS_MAXIMIZE);
    ShowWindow(viewer, SW_MAXIMIZE);
}

// A viewer saves no other lens circle to go back to, so the present one stays.
void Reset(HWND viewer, ViewModes& modes) {
    modes.ResetToQuad();
    MoveWindow(viewer, 0, 0, kFullViewSize.width, kFullViewSize.height, TRUE);
}

}  // namespace

bool RunWindowCommand(int id, HWND viewer, ViewModes& modes) {
    switch (id) {
        case ID_FULL_SCREEN: FillParent(viewer); return true;
        case IDC_VIEWER_OK: ShowWindow(GetDlgItem(viewer, id), SW_HIDE); [[fallthrough]];
        case ID_RESTORE_CIRCLE: Reset(viewer, modes); return true;
        default: return false;
    }
}

}  // namespace orbilens
