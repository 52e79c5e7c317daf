#include "viewer/navigation/zoom.h"

#include <algorithm>

namespace orbilens {
namespace {

constexpr int kWheelNotch = 120;

constexpr int kGpuZoomPerStep = 10;
constexpr int kGpuStepsPerClick = 2;
constexpr int kGpuMaxZoom = 800;

constexpr int kCpuStepsPerClick = 4;
constexpr int kCpuMaxZoom = 44;
constexpr int kCpuMaxSingleZoom = 88;
constexpr int kCpuMaxWallWheelZoom = 70;

// The host is asked again for the size that the panes need: zoomed out, they need less. That is up to the
// pass that draws the step, since one that began before it still draws the old zoom.
void GpuZoomStep(ViewState& view, int steps) {
    ++view.m_nGpuZoomSteps;
    const auto subView = view.ActiveSubView();
    if (!subView || (subView == SubView::QuadRu && view.m_nShowSrc != 0)) return;
    const bool tracks = subView == SubView::PanoRu && view.m_bTracking;
    int& zoom = view.m_GpuViews[GpuRecordOf(*subView)].zoom;
    zoom = std::clamp(zoom + kGpuZoomPerStep * steps, 0, tracks ? kGpuMaxTrackingZoom : kGpuMaxZoom);
}

constexpr ViewMode ModeOf(SubView subView) {
    if (subView == SubView::Single) return ViewMode::Single;
    return subView == SubView::PanoLu || subView == SubView::PanoRu ? ViewMode::Panorama360 : ViewMode::Quad;
}

// The limit in the zoom's direction is applied to every view of the mode.
void CpuZoomStep(ViewState& view, int steps, bool zoomIn, int maxSingleZoom) {
    if (const auto subView = view.ActiveSubView()) view.Cpu(*subView).G_Img_scale += steps;

    const int lowest = view.m_nMountType == Mount::Wall ? kWidestWallZoom : 0;
    const int highest = view.m_nModeCode == ViewMode::Single ? maxSingleZoom : kCpuMaxZoom;
    for (size_t i = 0; i < kSubViewCount; ++i) {
        if (ModeOf(static_cast<SubView>(i)) != view.m_nModeCode) continue;
        int& zoom = view.m_CpuViews[i].G_Img_scale;
        zoom = zoomIn ? std::min(zoom, highest) : std::max(zoom, lowest);
    }
}

}  // namespace

void ZoomByWheel(ViewState& view, int delta) {
    const int steps = delta / kWheelNotch;
    const bool zoomIn = delta > 0;
    if (view.IsOnGpu()) return GpuZoomStep(view, steps);

    CpuZoomStep(view, steps, zoomIn,
                view.m_nMountType == Mount::Wall ? kCpuMaxWallWheelZoom : kCpuMaxSingleZoom);
    if (zoomIn && view.m_bTracking && view.m_nModeCode == ViewMode::Panorama360) {
        int& zoom = view.Cpu(SubView::PanoRu).G_Img_scale;
        zoom = std::min(zoom, kCpuMaxTrackingZoom);
    }
}

void StepToolZoom(ViewState& view) {
    if (!view.HasZoomTool()) return;
    const bool zoomIn = view.m_tool == Tool::ZoomIn;
    const int sign = zoomIn ? 1 : -1;
    if (view.IsOnGpu()) return GpuZoomStep(view, sign * kGpuStepsPerClick);
    CpuZoomStep(view, sign * kCpuStepsPerClick, zoomIn, kCpuMaxSingleZoom);
}

}  // namespace orbilens
