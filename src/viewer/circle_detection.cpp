/*
 * Fits the fisheye circle in a reduced copy of the frame and scales it back up, or gives nothing
 * when the copy is empty or the circle implausible.
 */
#include "viewer/circle_detection.h"

#include "render/core/circle_fit.h"
#include "render/thumbnail.h"
#include "support/trace.h"

namespace orbilens {

std::optional<LensCircle> DetectFisheyeCircle(const Frame& frame) {
    constexpr int kReduction = 4;
    const Size size = frame.Extent();
    Thumbnail thumbnail;
    const ConstRgbView small = thumbnail.Make(frame, {size.width / kReduction, size.height / kReduction});
    if (small.IsEmpty()) return std::nullopt;

    const FisheyeCircleFit fit = AutoFitFisheyeCircle(small);
    Trace("\nZorim__FEAFit_%s", fit.accepted ? "Auto" : "default");
    const int radius = kReduction * fit.radius;
    // Here u is the row and v the column, so y comes first: a centre of x 100, y 80 gives u 320, v
    // 400.
    const LensCircle circle{kReduction * fit.centre.y, kReduction * fit.centre.x, radius, radius};
    // This check alone decides; a fit that was not accepted still counts if it passes.
    const bool plausible = circle.u > 0 && circle.u <= size.height && circle.v > 0 &&
                           circle.v <= size.width && radius > 0 && radius <= size.width;
    return plausible ? std::optional(circle) : std::nullopt;
}

}  // namespace orbilens
