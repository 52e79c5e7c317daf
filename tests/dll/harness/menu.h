#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace harness {

struct MenuItem {
    UINT id = 0;  // 0 for a separator and for a submenu
    std::wstring text;
    bool ticked = false;
    bool greyed = false;
    std::vector<MenuItem> submenu;
};

// A copy of a menu's items.
struct MenuItems : std::vector<MenuItem> {
    static MenuItems Of(HMENU menu);

    // These look into the submenus too, and return null for an item that is not there.
    const MenuItem* Find(UINT id) const;
    const MenuItem* Find(std::wstring_view text) const;

    // These fail the test if the item is not there.
    bool IsTicked(UINT id) const;
    bool IsGreyed(UINT id) const;
};

// A popup menu on the screen. Use it inside AsUser.
class PopupMenu {
public:
    // Fails the test if none appears; the result then does nothing.
    static PopupMenu Await();

    MenuItems Items() const { return MenuItems::Of(m_menu); }

    // Clicks its way through the submenus until the item is on the screen, with the pointer over it.
    [[nodiscard]] bool Reveal(UINT id) const;

    // These return once the menu has gone.
    void Choose(UINT id) const;
    void Dismiss() const;

private:
    HMENU m_menu = nullptr;
};

}  // namespace harness
