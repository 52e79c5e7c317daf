// The remap table that straightens the picture of a wide-angle lens.
#pragma once

#include "render/core/geometry.h"
#include "render/core/remap_table.h"

namespace orbilens {

struct PerspectiveTableParams {
    Size frame;  // of the source and the output alike
    Point centre;
    int radius = 0;        // the distance from the centre that the correction leaves in place
    int fovDegrees = 120;  // across that circle; held to 1..179

    // A lens whose circle is centred in the frame and as high as it.
    static constexpr PerspectiveTableParams For(Size frame, int fovDegrees) {
        return {frame, {frame.width / 2, frame.height / 2}, frame.height / 2, fovDegrees};
    }
};

// Writes every entry. Returns false, leaving the table empty, for a size or a radius that is not valid and
// when there is no memory.
[[nodiscard]] bool BuildPerspectiveTable(RemapTable& table, const PerspectiveTableParams& params);

}  // namespace orbilens
