// The commands of the fisheye viewer: which of its parts runs each, and who may ask for it.
#include <algorithm>
#include <iterator>

#include "resources/resource_ids.h"
#include "support/trace.h"
#include "viewer/dialogs/image_commands.h"
#include "viewer/fisheye_dlg.h"
#include "viewer/menu/host_menu.h"
#include "viewer/menu/popup_menu.h"
#include "viewer/menu_ids.h"
#include "viewer/tracking/tracking_plugin.h"
#include "viewer/view_edits.h"

namespace orbilens {
namespace {

void FillParent(HWND viewer) {
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    // A window that was maximised and then moved still counts as maximised, and would stay where it is.
    SetWindowLongW(viewer, GWL_STYLE, GetWindowLongW(viewer, GWL_STYLE) & ~WS_MAXIMIZE);
    ShowWindow(viewer, SW_MAXIMIZE);
}

// A viewer saves no other lens circle to go back to, so the present one stays.
void ResetView(CFishEyeDlg& viewer) {
    viewer.Modes().ResetToQuad();
    MoveWindow(viewer.Handle(), 0, 0, kFullViewSize.width, kFullViewSize.height, TRUE);
}

}  // namespace

bool CFishEyeDlg::RunCommand(int id, CommandSource source) {
    using Viewer = CFishEyeDlg;
    struct Entry {
        int id;
        int sources;
        void (*run)(Viewer&);
    };
    constexpr int kBoth = kPopup | kWindow;
    // clang-format off
    static constexpr Entry kCommands[] = {
        {ID_MODE_QUAD,      kPopup,  [](Viewer& v) { v.m_modes.SwitchByUser(ViewMode::Quad); }},
        {ID_MODE_360,       kPopup,  [](Viewer& v) { v.m_modes.SwitchByUser(ViewMode::Panorama360); }},
        {ID_MODE_180,       kPopup,  [](Viewer& v) { v.m_modes.SwitchByUser(ViewMode::Dual180); }},
        {ID_MODE_SINGLE,    kPopup,  [](Viewer& v) { v.m_modes.SwitchByUser(ViewMode::Single); }},
        {ID_MODE_SINGLE,    kWindow, [](Viewer& v) { v.m_modes.SwitchTo(ViewMode::Single); }},
        {ID_MODE_CENTER,    kPopup,  [](Viewer& v) { v.m_modes.SetUserSwitch(true); }},
        {ID_RATIO_4_3,      kWindow, [](Viewer& v) { v.OnResolution(4); }},
        {ID_RATIO_16_9,     kWindow, [](Viewer& v) { v.OnResolution(16); }},

        {ID_MOUNT_CEILING,  kBoth,   [](Viewer& v) { v.OnCameraPos(Mount::Ceiling); }},
        {ID_MOUNT_WALL,     kBoth,   [](Viewer& v) { v.OnCameraPos(Mount::Wall); }},
        {ID_MOUNT_GROUND,   kBoth,   [](Viewer& v) { v.OnCameraPos(Mount::Ground); }},
        {ID_LENS_170,       kBoth,   [](Viewer& v) { v.m_state.Edit()->m_bLens170 = true; }},
        {ID_LENS_162,       kBoth,   [](Viewer& v) { v.m_state.Edit()->m_bLens170 = false; }},

        {ID_AUTOPAN_ON,     kWindow, [](Viewer& v) { v.m_state.Edit()->m_bAutoPan = true; }},
        {ID_AUTOPAN_OFF,    kWindow, [](Viewer& v) { v.m_state.Edit()->m_bAutoPan = false; }},
        {ID_AUTOPAN_HIGH,   kBoth,   [](Viewer& v) { ToggleAutoPan(*v.m_state.Edit(), kAutoPanHigh); }},
        {ID_AUTOPAN_MIDDLE, kBoth,   [](Viewer& v) { ToggleAutoPan(*v.m_state.Edit(), kAutoPanMiddle); }},
        {ID_AUTOPAN_LOW,    kBoth,   [](Viewer& v) { ToggleAutoPan(*v.m_state.Edit(), kAutoPanLow); }},
        {ID_ANTICLOCKWISE,  kBoth,   [](Viewer& v) { v.m_state.Edit()->m_bAntiClockwise ^= true; }},

        {ID_ZOOM_IN,        kBoth,   [](Viewer& v) { ToggleTool(*v.m_state.Edit(), Tool::ZoomIn); }},
        {ID_ZOOM_OUT,       kBoth,   [](Viewer& v) { ToggleTool(*v.m_state.Edit(), Tool::ZoomOut); }},
        {IDC_ZOOM_IN,       kWindow, [](Viewer& v) { ToggleTool(*v.m_state.Edit(), Tool::ZoomIn); }},
        {IDC_ZOOM_OUT,      kWindow, [](Viewer& v) { ToggleTool(*v.m_state.Edit(), Tool::ZoomOut); }},
        {IDC_DRAG_BOX,      kWindow, [](Viewer& v) { ToggleTool(*v.m_state.Edit(), Tool::DragBox); }},

        {ID_TRACKING,       kBoth,   [](Viewer& v) { v.OnTracking(); }},
        {ID_TRACKING_SETUP, kBoth,   [](Viewer& v) { v.OnTrackingSetup(); }},

        {ID_SHOW_SOURCE,    kBoth,   [](Viewer& v) { ToggleShowSource(*v.m_state.Edit()); }},
        {ID_DISABLE_PIP,    kBoth,   [](Viewer& v) { v.OnDisablePip(); }},
        {ID_PPTZ_FISHEYE,   kBoth,   [](Viewer& v) { v.m_link.OnPptzFe(); }},
        {ID_PPTZ_360,       kBoth,   [](Viewer& v) { v.m_link.OnPptz360(); }},
        {ID_GUARD_TOUR,     kPopup,  [](Viewer& v) { v.m_tour.OnGuardTourButton(); }},
        {IDC_GUARD_TOUR,    kWindow, [](Viewer& v) { v.m_tour.OnGuardTourButton(); }},

        {ID_SETTINGS,       kBoth,   [](Viewer& v) { if (v.m_frameRate.OnFrameRateControl()) v.EraseWindow(); }},
        {ID_ALIGNMENT,      kBoth,   [](Viewer& v) { v.OnAlignment(); }},
        {ID_OPEN_FILE,      kWindow, [](Viewer& v) { OnOpenFile(v, v.m_state); }},

        {ID_FULL_SCREEN,    kWindow, [](Viewer& v) { FillParent(v.Handle()); }},
        {ID_RESTORE_CIRCLE, kWindow, [](Viewer& v) { ResetView(v); }},
        {IDC_VIEWER_OK,     kWindow, [](Viewer& v) { ShowWindow(v.Item(IDC_VIEWER_OK), SW_HIDE); ResetView(v); }},

        {ID_RESERVED_1,     kPopup,  [](Viewer&) {}},
        {ID_RESERVED_2,     kPopup,  [](Viewer&) {}},
    };
    // clang-format on

    const Entry* const entry = std::ranges::find_if(
        kCommands, [=](const Entry& row) { return row.id == id && (row.sources & source); });
    if (entry == std::end(kCommands)) return false;
    entry->run(*this);
    Refresh();
    return true;
}

bool CFishEyeDlg::OnCommand(int id, int code) {
    // Above an accelerator's code come a button's other notifications.
    constexpr int kAccelerator = 1;
    return (code <= kAccelerator && RunCommand(id, kWindow)) || CameraWindow::OnCommand(id, code);
}

void CFishEyeDlg::OnRButtonDown() {
    if (g_bHostMenuMode) g_pMenuViewer = Handle();
    const ViewState view = m_state.Get();
    std::optional<MenuEntry> popup;
    if (!view.m_bMemAllocFailed)
        popup = BuildPopupMenu(
            view, {.trackerLoaded = !g_bTrackerNotLoaded, .languageLoaded = Language().IsLoaded()});
    m_menu.Run(popup, [this](int id) { return RunCommand(id, kPopup); });
}

void CFishEyeDlg::OnResolution(int screenRes) {
    m_modes.SetScreenResolution(screenRes);
    EraseWindow();
}

void CFishEyeDlg::OnCameraPos(Mount mount) {
    if (mount != Mount::Wall) Trace(mount == Mount::Ceiling ? "Zorim_FE_Ceiling" : "Zorim_FE_Ground");
    ChangeMount(*m_state.Edit(), mount);
    EraseWindow();
    if (mount != Mount::Wall) SavePptzCalibration();
}

// The host of a pair keeps the mount in the camera's lens record.
void CFishEyeDlg::SavePptzCalibration() {
    const ViewState view = m_state.Get();
    if (!view.bPPTZGroup) return;
    m_state.Edit()->m_nPptzMount = view.m_nMountType;
    m_calibration.Adopt(view.m_LensCircle, view.SourceSize());
    Trace("Zorim_WriteToIni_PPTZSetting");
}

// A camera's tracking units are in the process that renders its strips.
void CFishEyeDlg::OnTracking() {
    m_state.Get().m_bServedByPartner ? m_tracking.ToggleTracking() : m_tracking.OnTracking();
}

void CFishEyeDlg::OnTrackingSetup() {
    if (!m_state.Get().m_bServedByPartner) return m_tracking.OnTrackingSetup();
    if (m_tracking.RunSetupDialog()) m_partner.OnTrackingSetupChanged();
}

void CFishEyeDlg::OnAlignment() {
    OnImageAlignment(*this, m_state, m_frames, m_calibration);
    m_partner.OnAligned();
}

void CFishEyeDlg::OnDisablePip() {
    const bool hidden = m_state.Edit()->m_bDisablePtzPip ^= true;
    if (hidden) Trace("Zorim__M5_Hide_1");
}

}  // namespace orbilens
