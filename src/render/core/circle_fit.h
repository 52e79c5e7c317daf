// Finds the lens circle in a fisheye picture.
#pragma once

#include <optional>

#include "render/core/geometry.h"
#include "render/core/image.h"

namespace orbilens {

struct FisheyeCircleFit {
    Point centre;
    int radius = 0;
    int halfWidth = 0;      // of the lit part of the centre's row
    bool accepted = false;  // false: no circle near the middle of the picture, so the middle was taken
};

// Fits a circle through three points on the edge between the lit picture and its dark surround.
FisheyeCircleFit AutoFitFisheyeCircle(ConstRgbView image);

// The centre of the circle through three pixels, truncated. There is none when they lie on a line or nearly
// so, or when `b` shares its row with `a` or `c`.
std::optional<Point> Circumcentre3(Point a, Point b, Point c);

}  // namespace orbilens
