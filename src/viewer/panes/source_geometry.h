// Where a point of a scaled copy of the source picture lies on the lens circle.
#pragma once

#include <optional>

#include "render/view_state.h"

namespace orbilens {

// Lengths are in pixels of the copy.
struct PolarPoint {
    int angle = 0;     // in tenths of a degree, clockwise from the left
    int distance = 0;  // from the lens's centre
    int radius = 0;    // of the lens in that direction; at least 1

    // 0 at the centre, 1 on the rim.
    float Ratio() const { return static_cast<float>(distance) / static_cast<float>(radius); }
    bool operator==(const PolarPoint&) const = default;
};

// As parts of the lens's radius, to the right and down.
struct LensOffset {
    float across = 0;
    float down = 0;
};

// None of these has a result for a copy in which the lens is less than a pixel across.

// The copy fills `area`.
std::optional<PolarPoint> PolarFromViewPoint(const ViewState& view, Size area, Point point);

// The copy is half as wide and half as high as `area`.
std::optional<PolarPoint> PolarFromSourcePoint(const ViewState& view, Size area, Point point);
std::optional<LensOffset> OffsetFromSourcePoint(const ViewState& view, Size area, Point point);

// Where a point of the picture-in-picture lies in that half-size copy.
constexpr Point SourcePointOfPip(Point point) {
    return {2 * point.x, 2 * point.y};
}

}  // namespace orbilens
