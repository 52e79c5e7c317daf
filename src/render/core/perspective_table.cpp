/*
 * Works backwards from the output: each pixel's distance from the centre becomes an angle through
 * the arctangent, and the source is sampled along the same ray at a distance proportional to that
 * angle.
 */
#include "render/core/perspective_table.h"

#include <algorithm>
#include <cmath>

namespace orbilens {
namespace {

// A calibration value, slightly above pi / 180.
constexpr double kRadiansPerDegree = 3.1416 / 180;

// Points beside or above the frame take its edge; points below it take its last neighbourhood.
tagRemapEntry ClampedEntry(double row, double column, Size frame) {
    if (row >= frame.height - 1) return tagRemapEntry::At(frame.height - 2, frame.width - 2, frame.width);
    // Just short of the last column, so that a right neighbour exists: in a frame 640 wide,
    // 638.996 gives column 638 with weight 255.
    const double lastColumn = frame.width - 1 - 1.0 / kRemapOne;
    return tagRemapEntry::At(std::max(row, 0.0), std::clamp(column, 0.0, lastColumn), frame.width);
}

}  // namespace

bool BuildPerspectiveTable(RemapTable& table, const PerspectiveTableParams& params) {
    // A bad radius returns before Resize, which would otherwise do the clearing.
    table.Clear();
    if (params.radius <= 0 || !table.Resize(params.frame, params.frame)) return false;

    const double halfAngle = std::clamp(params.fovDegrees, 1, 179) * 0.5 * kRadiansPerDegree;
    // This factor and the next cancel at the radius; at 120 degrees, pixels near the centre are
    // fetched from about 1.65 times as far out.
    const double tangentPerPixel = std::tan(halfAngle) / params.radius;
    const double pixelsPerRadian = params.radius / halfAngle;
    const double centreRow = params.centre.y, centreColumn = params.centre.x;

    for (int y = 0; y < params.frame.height; ++y) {
        const std::span<tagRemapEntry> row = table.Row(y);
        for (int x = 0; x < params.frame.width; ++x) {
            const double dx = x - centreColumn, dy = y - centreRow;
            const double distance = std::sqrt(dx * dx + dy * dy);
            const double scale =
                distance > 0 ? std::atan(distance * tangentPerPixel) * pixelsPerRadian / distance : 0;
            row[x] = ClampedEntry(centreRow + dy * scale, centreColumn + dx * scale, params.frame);
        }
    }
    return true;
}

}  // namespace orbilens
