#include "render/gpu/gpu_renderer.h"

#include "render/gpu/fisheye_v2.h"
#include "render/gpu/gpu_device.h"
#include "render/gpu/gpu_views.h"
#include "support/trace.h"

namespace orbilens {

bool GpuRenderer::AllocWorkBuffers(const ViewState& view) {
    m_nConvertedSerial.reset();
    return !view.m_bRgbInput || m_converted.Resize(view.SourceSize());
}

void GpuRenderer::ReleaseGpuBuffers() {
    m_converted.Release();
    m_nConvertedSerial.reset();
}

void GpuRenderer::GpuRenderFrame(const Frame& frame, ViewState view) {
    // Other cameras can use the card meanwhile.
    const ConstYuy2View pixels = ToYuy2(frame);
    const Size area = view.ClientSize();

    const Lock lock(g_hGpuMutex);
    FisheyeV2_EnsureBackBuffer(area);
    GpuDevice* const device = FisheyeV2_Device();
    if (!device || !device->FisheyeV2_UploadFrame(pixels)) return;

    if (view.ShowsLowResSource()) {
        device->FisheyeV2_DrawImage(Rect::Of(area));
    } else {
        ApplyDrag(view);
        DrawViews(*device, ViewerLayout(view, area), area, view);
        TraceFrameRate(view.m_nModeCode);
    }
    device->FisheyeV2_Present(Rect::Of(area), m_window.Handle());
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

void GpuRenderer::DrawViews(GpuDevice& device, const GpuLayout& layout, Size area, const ViewState& view) {
    // Whatever the views leave uncovered would show the previous camera's picture.
    device.FisheyeV2_DrawBoard(Rect::Of(area), 0, 255);
    for (const GpuTile& tile : layout) {
        if (tile.record == kGpuQuadRu && view.m_nShowSrc != 0) {
            device.FisheyeV2_DrawImage(tile.viewport);
        } else {
            DrawView(device, tile, view);
        }
    }
}

void GpuRenderer::DrawView(GpuDevice& device, const GpuTile& tile, const ViewState& view) {
    FEGPUView drawn = GpuViewToDraw(view, tile.record);
    device.FisheyeV2_DrawDewarped(tile.viewport, drawn);

    // The draw may have turned the view back inside the lens circle. That stays, unless the user has
    // steered it again meanwhile.
    const auto shared = m_state.Edit();
    FEGPUView& record = shared->m_GpuViews[tile.record];
    if (record == view.m_GpuViews[tile.record]) {
        record.pan = drawn.pan;
        record.tilt = drawn.tilt;
    }
}

void GpuRenderer::TraceFrameRate(ViewMode mode) {
    const auto fps = m_fps.Tick();
    if (!fps) return;
    switch (mode) {
        case ViewMode::Quad: return Trace("FEGPU FPS Quad= %d\n", *fps);
        case ViewMode::Panorama360: return Trace("FEGPU FPS 360= %d\n", *fps);
        case ViewMode::Dual180: return Trace("FEGPU FPS 180= %d\n", *fps);
        case ViewMode::Single: return Trace("FEGPU FPS PTZ= %d\n", *fps);
    }
}

}  // namespace orbilens
