/*
 * Reads menus into plain copies and works real popup menus with the pointer. Await finds the
 * popup's menu handle, Reveal walks from there down to an item, and Choose clicks where Reveal has
 * left the pointer. Waiting for windows to appear or vanish keeps the steps in order, since the
 * menu runs on another thread.
 */
#include "dll/harness/menu.h"

#include <iterator>

#include <gtest/gtest.h>

#include "dll/harness/mouse.h"
#include "dll/harness/user.h"
#include "dll/harness/wait.h"
#include "dll/harness/window_search.h"

namespace harness {
namespace {

// Goes depth first and returns a pointer into the list it was given, so the result is good only as
// long as that list.
template <typename Predicate>
const MenuItem* Search(const std::vector<MenuItem>& items, Predicate wanted) {
    for (const MenuItem& item : items) {
        if (wanted(item)) return &item;
        if (const MenuItem* found = Search(item.submenu, wanted)) return found;
    }
    return nullptr;
}

// Returns a copy, and an empty item after a failure, so that callers can read its flags either
// way.
MenuItem Required(const MenuItem* item, UINT id) {
    EXPECT_NE(item, nullptr) << "The menu has no item " << id;
    return item ? *item : MenuItem{};
}

HMENU MenuOf(HWND popup) {
    return reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
}

bool IsOnScreen(HMENU menu) {
    for (const HWND popup : VisibleWindows(kMenuClass)) {
        if (MenuOf(popup) == menu) return true;
    }
    return false;
}

Point CentreOfItem(HMENU menu, int position) {
    RECT rect = {};
    GetMenuItemRect(nullptr, menu, position, &rect);
    return Rect{rect.left, rect.top, rect.right, rect.bottom}.Centre();
}

bool RevealIn(HMENU menu, UINT id) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        const HMENU submenu = GetSubMenu(menu, position);
        // Skips a submenu without the item anywhere inside it, and a plain entry with another id.
        if (submenu ? !MenuItems::Of(submenu).Find(id) : GetMenuItemID(menu, position) != id) continue;
        // A greyed submenu on the way blocks the item as much as a greyed item does.
        if (GetMenuState(menu, position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) return false;
        if (!submenu) {
            mouse::MoveTo(nullptr, CentreOfItem(menu, position));
            return true;
        }
        if (!IsOnScreen(submenu)) mouse::Click(nullptr, CentreOfItem(menu, position));
        // The items of a submenu have no place on the screen until its popup is visible, so the
        // wait must come before the next level.
        return WaitUntil([&] { return IsOnScreen(submenu); }) && RevealIn(submenu, id);
    }
    return false;
}

}  // namespace

MenuItems MenuItems::Of(HMENU menu) {
    MenuItems items;
    // For an entry without a submenu the recursion gets a null menu, whose count is -1, and
    // returns an empty list.
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        wchar_t text[256] = {};
        MENUITEMINFOW info = {.cbSize = sizeof info,
                              .fMask = MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU | MIIM_FTYPE,
                              .dwTypeData = text,
                              .cch = std::size(text)};
        GetMenuItemInfoW(menu, position, TRUE, &info);
        items.push_back({.id = info.hSubMenu || info.fType & MFT_SEPARATOR ? 0 : info.wID,
                         .text = text,
                         .ticked = (info.fState & MFS_CHECKED) != 0,
                         .greyed = (info.fState & MFS_GRAYED) != 0,
                         .submenu = Of(info.hSubMenu)});
    }
    return items;
}

const MenuItem* MenuItems::Find(UINT id) const {
    return Search(*this, [&](const MenuItem& item) { return item.id == id; });
}

const MenuItem* MenuItems::Find(std::wstring_view text) const {
    return Search(*this, [&](const MenuItem& item) { return item.text == text; });
}

bool MenuItems::IsTicked(UINT id) const {
    return Required(Find(id), id).ticked;
}

bool MenuItems::IsGreyed(UINT id) const {
    return Required(Find(id), id).greyed;
}

PopupMenu PopupMenu::Await() {
    PopupMenu popup;
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<HWND> windows = VisibleWindows(kMenuClass);
        // A popup may be visible before it answers with its menu, so a null handle means another
        // try.
        popup.m_menu = windows.empty() ? nullptr : MenuOf(windows.back());
        return popup.m_menu != nullptr;
    })) << "No menu appeared";
    return popup;
}

bool PopupMenu::Reveal(UINT id) const {
    return RevealIn(m_menu, id);
}

void PopupMenu::Choose(UINT id) const {
    if (!Reveal(id)) {
        ADD_FAILURE() << "The menu's item " << id << " is missing or greyed";
        return Dismiss();
    }
    // The click must hit the revealed item, and the pointer is already over it.
    POINT pointer = {};
    GetCursorPos(&pointer);
    mouse::Click(nullptr, {pointer.x, pointer.y});
    EXPECT_TRUE(WaitUntil([&] { return !IsOnScreen(m_menu); })) << "The menu stays open";
}

void PopupMenu::Dismiss() const {
    // EndMenu acts on the menu of the calling thread, so it has to run on the window thread.
    OnWindowThread([] { EndMenu(); });
    EXPECT_TRUE(WaitUntil([] { return VisibleWindows(kMenuClass).empty(); })) << "The menu stays open";
}

}  // namespace harness
