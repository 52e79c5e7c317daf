#pragma once

#include <orbilens/commands.h>

namespace host {

struct ViewMode {
    int value;                // FE_VIEW_*
    const char* name;         // on the command line
    const char* label;        // in the menu
    const char* settingsKey;  // 1 in the settings file while the camera is in this mode
};

inline constexpr ViewMode kViewModes[] = {
    {FE_VIEW_QUAD, "quad", "&Quad", "M1"},
    {FE_VIEW_360, "360", "&360 degrees", "M2"},
    {FE_VIEW_DUAL_180, "180", "&180 degrees", "M3"},
    {FE_VIEW_SINGLE, "single", "&Single view", "M5"},
};

}  // namespace host
