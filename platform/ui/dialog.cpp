#include "ui/dialog.h"

#include <commctrl.h>

#include <algorithm>

namespace ui {
namespace {

// A dialog's first message, WM_SETFONT, comes before its controls exist but does not carry the object.
// So the object waits here, under the creating thread's own slot, for that message to pick it up.
class PendingDialog {
public:
    PendingDialog() = default;
    PendingDialog(const PendingDialog&) = delete;
    ~PendingDialog() { TlsFree(m_slot); }

    void Put(Dialog* dialog) const { TlsSetValue(m_slot, dialog); }
    Dialog* Take() const {
        auto* const dialog = static_cast<Dialog*>(TlsGetValue(m_slot));
        Put(nullptr);
        return dialog;
    }

private:
    const DWORD m_slot = TlsAlloc();
};

const PendingDialog g_pendingDialog;

// A template with a list, a slider or a spin button cannot be created without these, and the host may not
// have asked for them.
void RegisterCommonControls() {
    const INITCOMMONCONTROLSEX classes{sizeof classes,
                                       ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
}

}  // namespace

bool Dialog::Create(HWND parent) {
    if (Handle()) return false;
    m_bModal = false;
    RegisterCommonControls();
    g_pendingDialog.Put(this);
    CreateDialogParamW(ThisModule(), MAKEINTRESOURCEW(m_nTemplate), parent, &DialogProc, 0);
    g_pendingDialog.Put(nullptr);
    return Handle() != nullptr;
}

INT_PTR Dialog::DoModal(HWND parent) {
    if (Handle()) return -1;
    m_bModal = true;
    const HWND owner = GetAncestor(parent, GA_ROOT);
    const bool ownerWasEnabled = IsWindowEnabled(owner);
    RegisterCommonControls();
    g_pendingDialog.Put(this);
    const INT_PTR result =
        DialogBoxParamW(ThisModule(), MAKEINTRESOURCEW(m_nTemplate), parent, &DialogProc, 0);
    g_pendingDialog.Put(nullptr);
    // A dialog that was destroyed, not ended, has left its owner disabled.
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    return result;
}

void Dialog::End(INT_PTR result) {
    if (m_bModal) {
        EndDialog(Handle(), result);
    } else {
        SetVisible(Handle(), false);
    }
}

void Dialog::ResizeAround(int lastControl, SIZE size) {
    constexpr LONG kMargin = 4;
    RECT needed{};
    GetWindowRect(Item(lastControl), &needed);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&needed), 2);
    RECT outer{};
    GetWindowRect(Handle(), &outer);
    const SIZE client = ClientSize();
    SetWindowPos(Handle(), nullptr, 0, 0,
                 std::max(size.cx, needed.right + kMargin + (outer.right - outer.left - client.cx)),
                 std::max(size.cy, needed.bottom + kMargin + (outer.bottom - outer.top - client.cy)),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Dialog::CentreOn(HWND other) {
    MONITORINFO monitor{sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(other ? other : Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& screen = monitor.rcWork;
    RECT area = screen;
    if (IsWindowVisible(other)) GetWindowRect(other, &area);
    RECT own{};
    GetWindowRect(Handle(), &own);

    const auto centre = [](LONG from, LONG to, LONG length, LONG first, LONG last) {
        return std::max(first, std::min((from + to - length) / 2, last - length));
    };
    SetWindowPos(Handle(), nullptr,
                 centre(area.left, area.right, own.right - own.left, screen.left, screen.right),
                 centre(area.top, area.bottom, own.bottom - own.top, screen.top, screen.bottom), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT Dialog::WindowProc(const Message& message) {
    switch (message.id) {
        case WM_INITDIALOG:
            if (m_bModal) CentreOn(GetWindow(Handle(), GW_OWNER));
            return OnInitDialog();
        case WM_COMMAND:
            if (OnCommand(LOWORD(message.wParam), HIWORD(message.wParam))) return 0;
            break;
    }
    return Default(message);
}

bool Dialog::OnCommand(int id, int /*code*/) {
    switch (id) {
        case IDOK: OnOK(); return true;
        case IDCANCEL: OnCancel(); return true;
        default: return false;
    }
}

INT_PTR CALLBACK Dialog::DialogProc(HWND window, UINT id, WPARAM, LPARAM) noexcept {
    if (id != WM_SETFONT) return FALSE;
    if (Dialog* const dialog = g_pendingDialog.Take(); dialog && dialog->Subclass(window)) {
        try {
            dialog->OnCreate();
        } catch (...) {
            OutputDebugStringA("Zorim_Exception in a dialog's creation");
        }
    }
    return FALSE;
}

}  // namespace ui
