// The remap kernels, the table builders and the image helpers, on one thread.
#include <cmath>
#include <numbers>

#include "bench.h"
#include "render/core/image_copy.h"
#include "render/core/image_resize.h"
#include "render/core/perspective_table.h"
#include "render/core/ptz_table.h"
#include "render/core/remap.h"
#include "render/core/strip_tables.h"

namespace orbilens::bench {
namespace {

constexpr LensCircle kLens{kFrame.height / 2, kFrame.width / 2, kFrame.height / 2};
constexpr int kStripWidth = 2880;

// A view 100 degrees wide and 45 degrees off the axis of an equidistant lens. Any remapping library can be
// given the same map, so the kernels' figures can be compared with it.
RemapTable WideViewTable() {
    // The view is a flat image plane in front of the lens. Half its width, 960 pixels, spans 50
    // degrees, so the focal length is 960 / tan 50 = about 805.5 pixels.
    constexpr double kPi = std::numbers::pi, kTilt = kPi / 4;
    const double focalLength = kView.width / 2.0 / std::tan(50 * kPi / 180);
    RemapTable table;
    Require(table.Resize(kFrame, kView), "allocating a table");
    for (int row = 0; row < kView.height; ++row) {
        // Measured from the middle of the picture, between rows 539 and 540: row 0 gives -539.5.
        const double down = row - (kView.height - 1) / 2.0;
        // Tilts the ray about the horizontal axis. The middle of the view, with down = 0, becomes
        // y = -569.6 and z = 569.6, which is 45 degrees off the axis.
        const double y = down * std::cos(kTilt) - focalLength * std::sin(kTilt);
        const double z = down * std::sin(kTilt) + focalLength * std::cos(kTilt);
        for (int column = 0; column < kView.width; ++column) {
            const double x = column - (kView.width - 1) / 2.0, distance = std::hypot(x, y);
            // An equidistant lens puts a ray at a radius proportional to its angle, with Lr
            // reached at 90 degrees: 45 degrees lands 480 pixels from the centre. Dividing by
            // distance turns that radius into a factor for x and y. Distance cannot be zero, since
            // y stays negative even in the bottom row, at about -188.
            const double scale = kLens.Lr * std::atan2(distance, z) / (kPi / 2) / distance;
            table.Row(row)[column] =
                tagRemapEntry::At(kLens.u + scale * y, kLens.v + scale * x, kFrame.width);
        }
    }
    return table;
}

// The kernels share one table and one pair of images, so the figures differ only by kernel and
// options.
void MeasureKernels(ConstRgbView frame, RgbView view) {
    const RemapTable table = WideViewTable();
    const auto measure = [&](const char* name, RemapOptions options) {
        Measure(name, kView, [&] { return RemapTableDispatch(table, frame, view, options); });
    };
    // Skipped where the dispatcher picks another kernel, so this code does not force SSSE3 on a
    // processor that may lack it.
    if (PickRemapKernel() == RemapBilinear_SSSE3) measure("remap, SSSE3", {.kernel = RemapBilinear_SSSE3});
    measure("remap, SSE2", {.kernel = RemapBilinear_SSE2});
    measure("remap, plain", {.kernel = RemapBilinear_C});
    measure("remap, nearest pixel", {.bestQuality = false});
    measure("remap, best kernel, bottom-up", {.kernel = PickRemapKernel(), .flip = true});
}

void MeasureBuilders() {
    RemapTable table;
    // The 800 by 450 window has the 16:9 shape of the output, which is 2.4 times as large on both
    // axes.
    const PtzTableParams ptz{.source = kFrame,
                             .output = kView,
                             .lens = kLens,
                             .pan = 200,
                             .tilt = 30,
                             .window = Rect::At({kLens.Lr - 400, kLens.Lr - 325}, {800, 450}),
                             .singleView = true};
    Measure("pan-tilt-zoom table", kView, [&] { return BuildPtzRemapTable(table, ptz); });

    // Measure uses this size only for the printed label and the time per pixel; the builders get
    // their dimensions from their own parameters.
    const Size strip{kStripWidth, StripRows(kLens.Lr)};
    const RingTableParams ring{.source = kFrame, .lens = kLens, .outputWidth = kStripWidth};
    Measure("ring table", strip, [&] { return BuildRingUnwrapTable(table, ring); });
    Measure("curve table", strip, [&] { return BuildCurveTable(table, kFrame, kLens, kStripWidth); });

    const auto perspective = PerspectiveTableParams::For(kFrame, 120);
    Measure(
        "perspective table", kFrame, [&] { return BuildPerspectiveTable(table, perspective); }, 5);
}

// The view serves only as a destination here, so it does not matter what the kernels left in it.
void MeasureHelpers(ConstRgbView frame, RgbView view) {
    RgbImage copy = Noise<3>(kFrame);
    const Image<4> readBack = Noise<4>(kView);
    Measure("flipped copy", kFrame, [&] { return CopyImageFlip(frame, copy.View(), true); });
    Measure("BGRA to BGR", kView, [&] { return CopyBgraToBgr(readBack.View(), view); });
    Measure("snapshot resize", kView, [&] { return ResizeBilinear24(frame, view); });
}

}  // namespace
}  // namespace orbilens::bench

int main() {
    using namespace orbilens::bench;
    auto frame = Noise<3>(kFrame), view = Noise<3>(kView);
    MeasureKernels(frame.View(), view.View());
    MeasureBuilders();
    MeasureHelpers(frame.View(), view.View());
}
