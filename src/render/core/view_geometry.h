// The geometry of a perspective view on the graphics card. The lens looks along -y; the picture's columns
// follow +x and its rows -z. Both functions take any values in the record.
#pragma once

#include <array>

#include "render/core/geometry.h"
#include "render/core/view_types.h"

namespace orbilens {

struct Vec3 {
    float x, y, z;
};

// Limits the tilt, and on a wall the pan, so that the view stays inside the lens's hemisphere. A panorama
// is left as it is, and so is any view in an empty viewport.
void ClampGpuView(FEGPUView& view, Size viewport);

// The rays through the viewport's top-left, top-right, bottom-left and bottom-right corners, for a view
// that has been clamped.
std::array<Vec3, 4> CornerRays(const FEGPUView& view, Size viewport);

}  // namespace orbilens
