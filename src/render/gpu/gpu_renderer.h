#pragma once

#include <cstdint>
#include <optional>

#include "render/core/image.h"
#include "render/fps_meter.h"
#include "render/gpu/gpu_tracking.h"
#include "render/input_frames.h"
#include "render/pixel_tools.h"
#include "render/present/pane_table.h"
#include "render/view_state.h"
#include "ui/window.h"

namespace orbilens {

class GpuDevice;

// Draws a viewer's pictures through the process's Direct3D renderer. Its caller holds m_csViewA.
class GpuRenderer {
public:
    GpuRenderer(const ui::Window& window, SharedViewState& state, StripWatcher& watcher)
        : m_window(window), m_state(state), m_tracking(watcher) {}

    [[nodiscard]] bool AllocWorkBuffers(const ViewState& view);
    void ReleaseGpuBuffers();

    // Uploads, draws and presents as one unit. While there is no device, the frame is lost.
    void GpuRenderFrame(const Frame& frame, ViewState view);
    // Follows every frame, for the tracking strip that it may have left.
    void HandOverStrip(const ViewState& view) { m_tracking.HandOverStrip(view); }

    // Uploads, draws and reads back as one unit; see CaptureGpuFrame. It moves no view and presents nothing.
    // Without a pane the picture is that of the viewer's window.
    RgbImage CaptureGpuSnapshot(const Frame& frame, ViewState view, const std::optional<Pane>& pane);

private:
    ConstYuy2View ToYuy2(const Frame& frame);
    void ApplyDrag(ViewState& view);
    void Present(GpuDevice& device, const std::optional<Pane>& pane, ViewState view);
    void KeepTurns(const ViewState& asked, const ViewState& drawn);
    void TraceFrameRate(const ViewState& view, bool intoPanes);

    const ui::Window& m_window;
    SharedViewState& m_state;
    ColorConverter m_pColor;
    Yuy2Image m_converted;  // RGB24 input, in the form that the card takes
    std::optional<uint32_t> m_nConvertedSerial;
    GpuTracking m_tracking;
    FpsMeter m_fps;
};

}  // namespace orbilens
