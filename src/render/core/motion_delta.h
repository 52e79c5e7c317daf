#pragma once

#include <cstdlib>

#include "render/core/geometry.h"

namespace orbilens {

// In which direction, and how far, a tracked target lies from the point at which a view aims.
struct MotionDelta {
    bool yPositive = false;
    bool xPositive = false;
    int absDx = 0;
    int absDy = 0;

    MotionDelta& Set(Point target, Point reference) {
        return *this = {target.y > reference.y, target.x > reference.x, std::abs(target.x - reference.x),
                        std::abs(target.y - reference.y)};
    }

    bool operator==(const MotionDelta&) const = default;
};

}  // namespace orbilens
