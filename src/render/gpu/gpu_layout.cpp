/*
 * Divides a window or pane into tiles, each pairing a view record with the rectangle it is drawn
 * in. The mode chooses the division, but with bPPTZGroup set there is at most one tile, which
 * fills the area. A whole pane shares the viewer's builders with its own rounding, and other panes
 * take one tile of that layout and enlarge it. An empty layout means that there is nothing to
 * draw.
 */
#include "render/gpu/gpu_layout.h"

#include "render/pair_pictures.h"

namespace orbilens {
namespace {

GpuLayout QuadLayout(const ViewState& view, int halfWidth, int halfHeight) {
    const Size quarter{halfWidth, halfHeight};
    return {{kGpuQuadLu, Rect::Of(quarter)},
            {kGpuQuadRu, Rect::At({halfWidth, 0}, quarter), view.m_nShowSrc != 0},
            {kGpuQuadLd, Rect::At({0, halfHeight}, quarter)},
            {kGpuQuadRd, Rect::At({halfWidth, halfHeight}, quarter)}};
}

GpuLayout Layout360(int halfWidth, int stripTop, Point stripEnd) {
    const Size panel{halfWidth, stripTop};
    return {{kGpuPanoLu, Rect::Of(panel)},
            {kGpuPanoRu, Rect::At({halfWidth, 0}, panel)},
            {kGpuStrip, {0, stripTop, stripEnd.x, stripEnd.y}}};
}

GpuLayout Layout180(const ViewState& view, int width, int halfHeight) {
    if (view.m_nMountType == Mount::Wall) {
        // One panorama between black bars.
        const double reach = view.m_bWall180 ? 0.75 : 0.5;
        // With a halfHeight of 400, a reach of 0.75 covers rows 100 to 700, and 0.5 covers 200 to
        // 600.
        return {{kGpu180Upper,
                 {0, Truncate(halfHeight * (1 - reach)), width, Truncate(halfHeight * (1 + reach))}}};
    }
    return {{kGpu180Upper, {0, 0, width, halfHeight}},
            {kGpu180Lower, {0, halfHeight, width, 2 * halfHeight}}};
}

GpuLayout PairLayout(PptzMode picture, Size area) {
    if (picture == PptzMode::Off) return {};
    return {{kGpuStrip, Rect::Of(area), picture == PptzMode::Fisheye}};
}

// Rounds up, where the viewer's window rounds down: a host's cells show no black edge.
GpuLayout WholePaneLayout(const ViewState& view, Size area) {
    // A width of 801 gives 401, so the right-hand tiles end at 802, one pixel past the pane;
    // drawing clips to the back buffer.
    const int halfWidth = (area.width + 1) / 2;
    switch (view.m_nModeCode) {
        case ViewMode::Quad: return QuadLayout(view, halfWidth, (area.height + 1) / 2);
        case ViewMode::Panorama360:
            return Layout360(halfWidth, area.height * 2 / 3, {area.width, area.height});
        case ViewMode::Dual180:
        case ViewMode::Single: break;
    }
    // PaneLayout has already handled bPPTZGroup, so this call goes by the mode alone.
    return ViewerLayout(view, area);
}

}  // namespace

GpuLayout ViewerLayout(const ViewState& view, Size area) {
    if (view.bPPTZGroup) return PairLayout(PairPicture(view), area);
    const int halfWidth = area.width / 2;
    const int third = area.height / 3;
    // The strip reaches a little past the window, so that rounding leaves no gap below it.
    constexpr int kStripOverhang = 4;

    switch (view.m_nModeCode) {
        case ViewMode::Quad: return QuadLayout(view, halfWidth, area.height / 2);
        case ViewMode::Panorama360:
            // For a height of 800, third is 266: the strip runs from row 532 to 802, where without
            // the overhang it would stop at 798.
            return Layout360(halfWidth, 2 * third, {2 * halfWidth, 3 * third + kStripOverhang});
        case ViewMode::Dual180: return Layout180(view, area.width, area.height / 2);
        case ViewMode::Single: break;
    }
    return {{kGpuSingle, Rect::Of(area)}};
}

GpuLayout PaneLayout(const ViewState& view, int group, Size area) {
    if (view.bPPTZGroup) return PairLayout(PairPicture(view, group), area);
    const GpuLayout whole = WholePaneLayout(view, area);
    if (group == kWholePictureGroup) return whole;

    // The other groups each show one view of a mode that has several, in the order of the layout.
    if (view.m_nModeCode == ViewMode::Single || group > whole.end() - whole.begin()) return {};
    // Groups count from 1 and tiles from 0, so group 2 in Quad mode shows kGpuQuadRu across the
    // whole pane.
    const GpuTile& tile = whole.begin()[group - 1];
    return {{tile.record, Rect::Of(area), tile.showsSource}};
}

}  // namespace orbilens
