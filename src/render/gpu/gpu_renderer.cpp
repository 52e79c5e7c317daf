#include "render/gpu/gpu_renderer.h"

#include <algorithm>

#include "render/gpu/fisheye_v2.h"
#include "render/gpu/gpu_capture.h"
#include "render/gpu/gpu_device.h"
#include "render/gpu/gpu_layout.h"
#include "render/gpu/gpu_marks.h"
#include "render/gpu/gpu_views.h"
#include "support/trace.h"

namespace orbilens {
namespace {

// The draw may turn the view back inside the lens circle, which is noted in `view`.
void DrawView(GpuDevice& device, const GpuTile& tile, ViewState& view) {
    FEGPUView drawn = GpuViewToDraw(view, tile.record);
    device.FisheyeV2_DrawDewarped(tile.viewport, drawn);
    view.m_GpuViews[tile.record].pan = drawn.pan;
    view.m_GpuViews[tile.record].tilt = drawn.tilt;
}

void DrawViews(GpuDevice& device, const GpuLayout& layout, Size area, ViewState& view,
               const GpuTracking& tracking) {
    // Whatever the views leave uncovered would show the previous camera's picture.
    device.FisheyeV2_DrawBoard(Rect::Of(area), 0, 255);
    for (const GpuTile& tile : layout) {
        if (tile.showsSource) {
            device.FisheyeV2_DrawImage(tile.viewport);
        } else {
            DrawView(device, {tile.record, GpuTracking::DrawFrame(device, tile, view)}, view);
            tracking.DrawMark(device, tile, view);
        }
    }
}

GpuLayout LayoutOf(const std::optional<Pane>& pane, const ViewState& view) {
    return pane ? PaneLayout(view, pane->group, pane->size) : ViewerLayout(view, view.ClientSize());
}

Size LargestPane(int nCam) {
    Size largest;
    g_pNodePanes.ForEach(nCam, [&](const Pane& pane) {
        largest = {std::max(largest.width, pane.size.width), std::max(largest.height, pane.size.height)};
    });
    return largest;
}

}  // namespace

bool GpuRenderer::AllocWorkBuffers(const ViewState& view) {
    m_nConvertedSerial.reset();
    return !view.m_bRgbInput || m_converted.Resize(view.SourceSize());
}

void GpuRenderer::ReleaseGpuBuffers() {
    m_tracking.Release();
    m_converted.Release();
    m_nConvertedSerial.reset();
}

void GpuRenderer::GpuRenderFrame(const Frame& frame, ViewState view) {
    // Other cameras can use the card meanwhile.
    const ConstYuy2View pixels = ToYuy2(frame);
    const bool intoPanes = DrawsIntoPanes(view.m_nCam, m_window.Handle());
    const Size area = intoPanes ? LargestPane(view.m_nCam) : view.ClientSize();

    const Lock lock(g_hGpuMutex);
    FisheyeV2_AskForBackBuffer(area);
    GpuDevice* const device = FisheyeV2_Device();
    if (!device || !device->FisheyeV2_UploadFrame(pixels)) return;

    if (view.ShowsLowResSource()) {
        device->FisheyeV2_DrawImage(Rect::Of(area));
        device->FisheyeV2_Present(Rect::Of(area), m_window.Handle());
        return;
    }
    ApplyDrag(view);
    if (intoPanes) {
        g_pNodePanes.ForEach(view.m_nCam, [&](const Pane& pane) { Present(*device, pane, view); });
    } else {
        Present(*device, std::nullopt, view);
    }
    TraceFrameRate(view, intoPanes);
    m_tracking.GpuRenderCpiStrip(*device, view);
}

// Into a pane, or else the viewer's window. All take turns in the top left of the back buffer.
void GpuRenderer::Present(GpuDevice& device, const std::optional<Pane>& pane, ViewState view) {
    const GpuLayout layout = LayoutOf(pane, view);
    if (layout.IsEmpty()) return;
    const Size area = pane ? pane->size : view.ClientSize();
    const ViewState asked = view;
    DrawViews(device, layout, area, view, m_tracking);
    // How far a view may turn depends on its shape, and a pane of one view can have any.
    if (!pane || pane->group == kWholePictureGroup) KeepTurns(asked, view);
    DrawPointerMark(device, view, pane ? pane->window : nullptr, area);
    device.FisheyeV2_Present(Rect::Of(area), pane ? pane->window : m_window.Handle());
}

RgbImage GpuRenderer::CaptureGpuSnapshot(const Frame& frame, ViewState view,
                                         const std::optional<Pane>& pane) {
    const ConstYuy2View pixels = ToYuy2(frame);
    const Size area = pane ? pane->size : view.ClientSize();
    if (pixels.IsEmpty() || area.IsEmpty()) return {};
    view.m_bTracking = false;  // its marks are for the screen

    const Lock lock(g_hGpuMutex);
    FisheyeV2_AskForBackBuffer(area);
    GpuDevice* const device = FisheyeV2_Device();
    if (!device || !device->FisheyeV2_UploadFrame(pixels))
        return CaptureGpuFrame(nullptr, area, frame.Extent());

    if (!pane && view.ShowsLowResSource()) {
        device->FisheyeV2_DrawImage(Rect::Of(area));
    } else {
        DrawViews(*device, LayoutOf(pane, view), area, view, m_tracking);
    }
    return CaptureGpuFrame(device, area, frame.Extent());
}

// Empty when memory is short. A frame is converted once, however often it is drawn.
ConstYuy2View GpuRenderer::ToYuy2(const Frame& frame) {
    if (frame.Format() == PixelFormat::Yuy2) return frame.Yuy2();
    if (m_nConvertedSerial != frame.Serial()) {
        m_nConvertedSerial.reset();
        if (!m_converted.Resize(frame.Extent())) return {};
        m_pColor.RGB24ToYUY2(frame.Rgb(), m_converted.View());
        m_nConvertedSerial = frame.Serial();
    }
    return m_converted.View();
}

// Moves the shared records, and brings the pass's copy of them up to date.
void GpuRenderer::ApplyDrag(ViewState& view) {
    const auto shared = m_state.Edit();
    ApplyDragToGpuView(*shared);
    view.m_GpuViews = shared->m_GpuViews;
}

// What a draw has turned back inside the lens circle stays so, unless the user has steered it meanwhile.
void GpuRenderer::KeepTurns(const ViewState& asked, const ViewState& drawn) {
    const auto shared = m_state.Edit();
    for (size_t record = 0; record < kGpuRecordCount; ++record) {
        FEGPUView& current = shared->m_GpuViews[record];
        if (current == asked.m_GpuViews[record]) current = drawn.m_GpuViews[record];
    }
}

void GpuRenderer::TraceFrameRate(const ViewState& view, bool intoPanes) {
    const auto fps = m_fps.Tick();
    if (!fps) return;
    if (view.bPPTZGroup) {
        if (intoPanes) return Trace("ZrPPTZ FPS = %d\n", *fps);
        if (view.m_nPptzMode == PptzMode::Panorama360) Trace("FEGPU FPS PPTZ360= %d\n", *fps);
        return;
    }
    switch (view.m_nModeCode) {
        case ViewMode::Quad: return Trace("FEGPU FPS Quad= %d\n", *fps);
        case ViewMode::Panorama360: return Trace("FEGPU FPS 360= %d\n", *fps);
        case ViewMode::Dual180: return Trace("FEGPU FPS 180= %d\n", *fps);
        case ViewMode::Single: return Trace("FEGPU FPS PTZ= %d\n", *fps);
    }
}

}  // namespace orbilens
