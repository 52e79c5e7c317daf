/*
 * Copies whole images row by row and arranges smaller ones inside a larger picture. The arranging
 * functions describe what they want as a RowRun, a start row, step and count, and CopyRun clips it
 * to both images. Turning a picture upside down is thus only a run with step -1. Apart from the
 * rows that CopyRowStripes blackens, pixels that no run reaches keep what they held.
 */
#include "render/core/image_copy.h"

#include <algorithm>
#include <cstring>

namespace orbilens {
namespace {

template <typename Source, typename Destination>
bool HaveSameSize(Source source, Destination destination) {
    return !source.IsEmpty() && !destination.IsEmpty() && source.Extent() == destination.Extent();
}

template <typename Source, typename Destination>
bool CopyRows(Source source, Destination destination, bool flip) {
    if (!HaveSameSize(source, destination)) return false;
    for (int y = 0; y < source.height; ++y) {
        std::memcpy(destination.Row(y), source.Row(flip ? source.height - 1 - y : y), source.RowBytes());
    }
    return true;
}

// Evenly spaced rows of a source, from a column onwards.
struct RowRun {
    int first = 0;
    int step = 1;
    int count = 0;
    int column = 0;
};

// Copies the run to consecutive rows from `corner`. Rows beyond the source repeat its nearest one.
void CopyRun(ConstRgbView source, RowRun run, RgbView destination, Point corner) {
    // Only the far ends are clipped: `corner.x` and `run.column` have to be zero or more.
    if (source.IsEmpty() || destination.IsEmpty() || corner.y < 0) return;
    const int width = std::min(source.width - run.column, destination.width - corner.x);
    const int rows = std::min(run.count, destination.height - corner.y);
    // A negative width would become a huge byte count in memcpy.
    if (width <= 0) return;
    for (int i = 0; i < rows; ++i) {
        const int y = std::clamp(run.first + i * run.step, 0, source.height - 1);
        std::memcpy(destination.Row(corner.y + i) + 3 * corner.x, source.Row(y) + 3 * run.column, 3 * width);
    }
}

void Blacken(RgbView image, int firstRow, int endRow) {
    endRow = std::min(endRow, image.height);
    if (firstRow < endRow) std::memset(image.Row(firstRow), 0, image.RowBytes() * (endRow - firstRow));
}

void PlaceView(ConstRgbView view, RgbView destination, Point corner, bool upright) {
    // Turned, a view of 240 rows fills rows 0 to 238 with its rows 239 down to 1.
    const RowRun run = upright ? RowRun{0, 1, view.height} : RowRun{view.height - 1, -1, view.height - 1};
    CopyRun(view, run, destination, corner);
}

}  // namespace

bool CopyImageFlip(ConstRgbView source, RgbView destination, bool flip) {
    return CopyRows(source, destination, flip);
}

bool CopyImageFlip(ConstYuy2View source, Yuy2View destination, bool flip) {
    return CopyRows(source, destination, flip);
}

bool CopyBgraToBgr(ConstBgraView source, RgbView destination) {
    if (!HaveSameSize(source, destination)) return false;
    // Whole words are quicker to move, and the next pixel covers the byte too many.
    const size_t last = static_cast<size_t>(source.width) * source.height - 1;
    for (size_t i = 0; i < last; ++i) std::memcpy(destination.pixels + 3 * i, source.pixels + 4 * i, 4);
    // No pixel follows the last one, so moving four bytes here would write one byte past the end
    // of the destination.
    std::memcpy(destination.pixels + 3 * last, source.pixels + 4 * last, 3);
    return true;
}

void CopyRowStripes(ConstRgbView strip, RgbView destination, const StripeLayout& layout) {
    if (destination.IsEmpty()) return;
    const int radius = std::max(Truncate(layout.lensRadius), 0);

    if (layout.mount == Mount::Wall) {
        // With a radius of 400 the margin is 100 and strip rows 300 down to 101 fill rows 100 to
        // 299. A tall wall has a margin of 50 and takes rows 350 down to 51.
        const int margin = layout.tallWall ? radius / 8 : radius / 4;
        const int rows = layout.tallWall ? 3 * (radius / 4) : radius / 2;
        Blacken(destination, 0, margin);
        CopyRun(strip, {radius - margin, -1, rows}, destination, {0, margin});
        Blacken(destination, margin + rows, destination.height);
        return;
    }

    // The inner fifth of the rings is left out.
    const bool outwards = (layout.mount == Mount::Ceiling) != layout.swap;
    const int inner = radius / 5;
    // With a radius of 400, `inner` is 80 and each half has 160 rows: 80, 82 up to 398 outwards,
    // or 400, 398 down to 82 inwards. Both halves together fill 320 rows.
    RowRun half{outwards ? inner : radius, outwards ? 2 : -2, (radius - inner + 1) / 2};
    CopyRun(strip, half, destination, {0, 0});
    // The destination is half as wide as the strip, so its width is the column where the right
    // half begins.
    half.column = destination.width;
    CopyRun(strip, half, destination, {0, half.count});
    Blacken(destination, 2 * half.count, destination.height);
}

void ComposeQuadView(const QuadViews& views, RgbView destination, bool plain) {
    // Each offset comes from the view's own size, so the views must be as large as a quarter. A
    // caller may pass them one at a time, as an empty view leaves its quarter untouched.
    PlaceView(views.topLeft, destination, {0, 0}, plain);
    PlaceView(views.topRight, destination, {views.topRight.width, 0}, plain);
    PlaceView(views.bottomLeft, destination, {0, views.bottomLeft.height}, plain);
    PlaceView(views.bottomRight, destination, {views.bottomRight.width, views.bottomRight.height}, plain);
}

void ComposeTwoViews(const PanoramaViews& views, RgbView destination, const PanoramaLayout& layout) {
    constexpr double kHeightPerViewHeight = 1.538;

    // The two side views stay upright only for a plain ceiling picture; for the other mounts they
    // are turned even when `plain` is set.
    const bool viewsUpright = layout.plain && layout.mount == Mount::Ceiling;
    if (!views.left.IsEmpty()) return PlaceView(views.left, destination, {0, 0}, viewsUpright);
    if (!views.right.IsEmpty())
        return PlaceView(views.right, destination, {views.right.width, 0}, viewsUpright);

    // A reference height of 1000 gives 650 after truncation, and 648 as the strip's top row.
    const int top = layout.stripTop != 0
                        ? layout.stripTop
                        : RoundDownTo4(Truncate(layout.referenceHeight / kHeightPerViewHeight));
    if (layout.plain && layout.mount != Mount::Wall) {
        // Starts at row 1, so the upright strip loses the same top row as a turned one.
        CopyRun(views.strip, {1, 1, views.strip.height - 1}, destination, {0, top});
    } else {
        PlaceView(views.strip, destination, {0, top}, layout.plain);
    }
}

}  // namespace orbilens
