// From a point of the fisheye camera's picture to a position of the motorised camera beside it.
#pragma once

#include <optional>

#include "render/core/geometry.h"
#include "render/core/view_types.h"
#include "viewer/panes/source_geometry.h"

namespace orbilens {

struct PptzDirection {
    int pan = 0;   // 0 to 999 for one turn
    int tilt = 0;  // 0 on the lens's axis, 965 at its rim

    bool operator==(const PptzDirection&) const = default;
};

// A point of the 360-degree panorama, which fills `area`. There is none for an empty area.
std::optional<PptzDirection> PptzFrom360View(Mount mount, Size area, Point point);

// How far off the axis the rim of the lens counts, in degrees.
constexpr double kRimOfFisheyeView = 90;
constexpr double kRimOfPip = 90.5;

// A point of the fisheye picture; one outside the lens counts as on its rim. `panShift` is in tenths of a
// degree.
PptzDirection PptzFromPolar(const PolarPoint& polar, int panShift, double rimDegrees);

// Only turning the wheel forward takes the zoom beyond the first limit.
constexpr int kPptzZoomLimit = 500;
constexpr int kPptzWheelZoomLimit = 1000;
int StepPptzZoom(int zoom, int steps, int limit);

}  // namespace orbilens
