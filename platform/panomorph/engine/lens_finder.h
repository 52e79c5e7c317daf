#pragma once

#include <optional>

#include "render/core/image.h"

namespace panomorph {

// In pixels; its axes are those of the image, and y counts the rows as they lie in memory.
struct Ellipse {
    double x = 0;
    double y = 0;
    double radiusX = 0;
    double radiusY = 0;
};

// The lit circle or ellipse on a dark surround that the image shows, if it does. The frame may cut off part
// of it, dark things may touch its rim, and a caption may stand beside it.
std::optional<Ellipse> FindLensEllipse(orbilens::ConstRgbView image);

}  // namespace panomorph
