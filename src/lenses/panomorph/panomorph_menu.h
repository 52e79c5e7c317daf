#pragma once

#include "lenses/panomorph/panomorph_settings.h"
#include "viewer/menu/menu_entry.h"

namespace orbilens {

struct PanomorphMenuState {
    PanomorphSettings settings;
    bool paused;
    bool hideSettings;
    bool languageLoaded;
};

// The popup that a panomorph viewer appends to the host's context menu.
MenuEntry BuildPanoramicMenu(const PanomorphMenuState& state);

}  // namespace orbilens
