#pragma once

#include <functional>
#include <optional>

#include "support/localized_dialog.h"
#include "viewer/host_link.h"
#include "viewer/menu/menu_entry.h"

namespace orbilens {

// The right button's menu of any kind of camera: the host's own, with the viewer's popup as its last entry.
// For the window's thread only.
class ContextMenu {
public:
    ContextMenu(const LocalizedDialog& window, const HostLink& host) : m_window(window), m_host(host) {}

    // Shows the menu at the pointer, if the host has one. `dispatch` returns whether the viewer ran the
    // chosen id; if not, it is the host's. The camera may be closed by the time this returns.
    void Run(const std::optional<MenuEntry>& popup, const std::function<bool(int id)>& dispatch);

    // Takes an open menu off the screen; for a window that is being destroyed.
    void Dismiss() const;

private:
    int Track(HMENU menu);

    const LocalizedDialog& m_window;
    const HostLink& m_host;
    bool m_bOpen = false;
};

}  // namespace orbilens
