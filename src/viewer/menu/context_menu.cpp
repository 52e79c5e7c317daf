#include "viewer/menu/context_menu.h"

#include "viewer/pointer.h"

namespace orbilens {
namespace {

// Finds nothing if the host has destroyed its menu meanwhile, and the submenu with it.
void DeleteSubmenu(HMENU menu, HMENU submenu) {
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        if (GetSubMenu(menu, position) == submenu) DeleteMenu(menu, position, MF_BYPOSITION);
    }
}

}  // namespace

void ContextMenu::Run(const std::optional<MenuEntry>& popup, const std::function<bool(int id)>& dispatch) {
    CFishEyeCallBack* const callBack = m_host.CallBack();
    if (!callBack || m_bOpen) return;
    HWND hostWindow = nullptr;
    const HMENU hostMenu = callBack->GetHostMenu(m_host.Camera(), 0, &hostWindow);
    if (!hostMenu || !m_window.Handle()) return;

    const HMENU submenu = popup ? AppendEntry(hostMenu, *popup, m_window.Language()) : nullptr;
    const int id = Track(hostMenu);
    if (submenu) DeleteSubmenu(hostMenu, submenu);
    if (id == 0 || !m_window.Handle() || dispatch(id)) return;

    if (hostWindow) PostMessageW(hostWindow, WM_COMMAND, LOWORD(id), 0);
    // The host may have withdrawn its callback while the menu was open.
    if (CFishEyeCallBack* const current = m_host.CallBack())
        current->OnMenuCommand(m_host.Camera(), static_cast<UINT>(id));
}

void ContextMenu::Dismiss() const {
    if (m_bOpen) EndMenu();
}

int ContextMenu::Track(HMENU menu) {
    const Point cursor = CursorOnScreen();
    const UINT layout = m_window.Language().IsRightToLeft() ? TPM_LAYOUTRTL : 0;
    m_bOpen = true;
    const int id = TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | layout, cursor.x, cursor.y, 0,
                                  m_window.Handle(), nullptr);
    m_bOpen = false;
    return id;
}

}  // namespace orbilens
