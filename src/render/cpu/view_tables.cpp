/*
 * Derives from the view state the parameters that remap tables are built from, without changing
 * the state. For a steerable view, zoom enlarges the lens radius first, and the window is then
 * placed relative to that radius. Pan and tilt are cut to whole numbers, so a change of less than
 * one step can leave the parameters equal and spare PtzChannel a rebuild.
 */
#include "render/cpu/view_tables.h"

#include <algorithm>

#include "render/cpu/cpu_layout.h"
#include "render/cpu/sub_views.h"

namespace orbilens {
namespace {

// A view zooms in by narrowing its window and, besides, by taking the lens for larger than it is.
int ZoomedRadius(const ViewState& view, SubView subView) {
    const bool wall = view.m_nMountType == Mount::Wall, single = subView == SubView::Single;
    const int radius = view.m_LensCircle.Lr;
    const int zoom = view.Cpu(subView).G_Img_scale - (wall ? kWallBaseZoom : 0);
    if (view.m_bLens170) {
        if (single && wall) return radius + 3 * zoom;
        return Truncate(1.04 * radius + (single ? 1.5 : 3) * zoom);
    }
    const double scale = std::max(view.m_fSrcScaleX, 1.0f);
    // Grows with the cube of the source scale, which counts as at least 1. At scale 2 a zoom step
    // adds 9.6 pixels, or 7.68 in the single view off the wall, where a zoom of 20 adds 153.
    const double pixelsPerZoom = 1.2 * scale * scale * scale;
    return radius + Truncate((single && !wall ? 0.4 * scale : 1) * pixelsPerZoom * zoom);
}

// Unzoomed, the single view's window is as large as the reference canvas, and the others' as its quarter.
Rect ViewWindow(const ViewState& view, SubView subView, int radius, int shift) {
    const bool single = subView == SubView::Single;
    const Size whole =
        single ? Size{ViewState::kRefW, view.RefH()} : Size{ViewState::kRefW / 2, view.RefH() / 2};
    const CpuView& cpu = view.Cpu(subView);
    // The insets keep the window's shape, 4 to 3 or, on a wide screen, 16 to 9. At G_Img_scale 20
    // a window of 640 by 480 loses 80 and 60 on each side, leaving 480 by 360.
    const int insetX = 4 * cpu.G_Img_scale;
    const double insetY = (view.IsWideScreen() ? 2.25 : 3.0) * cpu.G_Img_scale;

    const int left = radius - whole.width / 2 + insetX - shift / 2;
    const int top = Truncate(radius - whole.height / 2 + insetY - cpu.Y);
    // Raising a negative top to 0 moves the window without making it lower in height.
    return Rect::At({left, single ? top : std::max(top, 0)},
                    {whole.width - 2 * insetX, Truncate(whole.height - 2 * insetY)});
}

}  // namespace

PtzTableParams PtzTableFor(const ViewState& view, SubView subView) {
    const SubViewTraits& traits = TraitsOf(subView);
    const CpuView& cpu = view.Cpu(subView);
    const bool wall = view.m_nMountType == Mount::Wall;
    const int shift = wall ? Truncate(cpu.sita) : 0;
    const int radius = ZoomedRadius(view, subView);
    // On a wall the pan becomes a sideways shift and the angle stays at half a turn. Elsewhere the
    // order of truncation shows below zero: a pan of -0.5 with an offset of 90 gives 90 in the
    // single view, but 89 in another.
    return {.source = view.SourceSize(),
            .output = SubViewSize(view, traits.mode),
            .lens = {.u = view.m_LensCircle.u, .v = view.m_LensCircle.v + shift, .Lr = radius},
            .mount = view.m_nMountType,
            .lens170 = view.m_bLens170,
            .pan = wall                         ? kPanStepsPerTurn / 2
                   : subView == SubView::Single ? Truncate(cpu.sita) + traits.panOffset
                                                : Truncate(double{cpu.sita} + traits.panOffset),
            .tilt = Truncate(cpu.VP_Move),
            .window = ViewWindow(view, subView, radius, shift),
            .singleView = subView == SubView::Single,
            .zoomLimit = view.ZoomLimit()};
}

RingTableParams PanoramaTableFor(const ViewState& view) {
    const bool wall = view.m_nMountType == Mount::Wall;
    return {.source = view.SourceSize(),
            .lens = view.m_LensCircle,
            .type = view.m_nMountType,
            .startAngle = wall ? 0 : view.m_nPanAngle180 % kPanStepsPerTurn,
            .outputWidth = PanoramaWidth(view)};
}

}  // namespace orbilens
