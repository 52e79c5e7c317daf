// The remap table of a virtual pan-tilt-zoom camera.
#pragma once

#include "render/core/geometry.h"
#include "render/core/remap_table.h"
#include "render/core/view_types.h"

namespace orbilens {

// The processor path counts angles in quarter degrees.
constexpr int kPanStepsPerTurn = 1440;

struct PtzTableParams {
    Size source;
    Size output;
    LensCircle lens;
    Mount mount = Mount::Ceiling;  // wall and ground mirror the columns
    bool lens170 = false;          // a 170-degree lens in place of 162; not heeded on a wall
    int pan = 0;                   // in quarter degrees; any value, taken modulo a turn
    int tilt = 0;                  // how much the rows spread from top to bottom
    // The part of the undistorted plane that is shown, in source pixels from the top-left corner of the
    // square around the lens circle.
    Rect window;
    bool singleView = false;  // the view fills the viewer, and its tilt counts against zoomLimit
    int zoomLimit = 60;

    bool operator==(const PtzTableParams&) const = default;
};

// Writes every entry, whatever the parameters: pixels that show nothing get the zero entry. Returns false,
// leaving the table empty, for sizes that are not valid and when there is no memory.
[[nodiscard]] bool BuildPtzRemapTable(RemapTable& table, const PtzTableParams& params);

}  // namespace orbilens
