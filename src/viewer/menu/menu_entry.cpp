#include "viewer/menu/menu_entry.h"

#include "support/handles.h"

namespace orbilens {

HMENU AppendEntry(HMENU menu, const MenuEntry& entry, const CLanguage& language) {
    const std::wstring text = language.GetText(entry.text.key, entry.text.english);
    const UINT flags = (entry.ticked ? MF_CHECKED : 0) | (entry.greyed ? MF_GRAYED : 0);
    if (entry.items.empty()) {
        AppendMenuW(menu, flags, static_cast<UINT_PTR>(entry.id), text.c_str());
        return nullptr;
    }
    UniqueMenu submenu(CreatePopupMenu());
    if (!submenu) return nullptr;
    for (const MenuEntry& item : entry.items) AppendEntry(submenu.get(), item, language);
    const bool appended =
        AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu.get()), text.c_str());
    return appended ? submenu.release() : nullptr;
}

}  // namespace orbilens
