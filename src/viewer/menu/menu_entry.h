// Menus as plain values, so that what they offer can be worked out without a window.
#pragma once

#include <windows.h>

#include <vector>

#include "support/language.h"

namespace orbilens {

struct MenuText {
    const char* key;         // in the language file
    const wchar_t* english;  // for a file that lacks the key
};

// An item, or a submenu if it has items of its own.
struct MenuEntry {
    MenuText text;
    int id = 0;
    bool ticked = false;
    bool greyed = false;
    std::vector<MenuEntry> items;
};

// Appends the entry to `menu`, which owns it from then on. Returns the submenu that was made for it, if any.
HMENU AppendEntry(HMENU menu, const MenuEntry& entry, const CLanguage& language);

}  // namespace orbilens
