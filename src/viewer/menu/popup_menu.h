#pragma once

#include <optional>
#include <vector>

#include "render/view_state.h"
#include "viewer/menu/menu_entry.h"

namespace orbilens {

// What the popup depends on besides the view state.
struct PopupContext {
    bool trackerLoaded = false;
    bool languageLoaded = true;
};

// The fisheye viewer's entry in the context menu.
MenuEntry BuildPopupMenu(const ViewState& view, const PopupContext& context);

// The four view modes, with `current` ticked.
std::vector<MenuEntry> ViewModeItems(std::optional<ViewMode> current, bool onWall);

}  // namespace orbilens
