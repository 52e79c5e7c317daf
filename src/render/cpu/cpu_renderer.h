#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "render/core/image.h"
#include "render/cpu/panorama_channel.h"
#include "render/cpu/ptz_channel.h"
#include "render/cpu/view_motion.h"
#include "render/draw_threads.h"
#include "render/fps_meter.h"
#include "render/input_frames.h"
#include "render/pixel_tools.h"
#include "render/present/picture_sink.h"
#include "render/strip_watcher.h"
#include "render/view_state.h"

namespace orbilens {

enum class PassResult { ViewsDrawn, NoViews, OutOfMemory };

// Draws a viewer's pictures on the processor. Its caller holds m_csViewA, and has fitted the view to the
// frame.
class CpuRenderer {
public:
    CpuRenderer(SharedViewState& state, DrawThreads& threads);

    // Gets what the current mode needs.
    [[nodiscard]] bool AllocWorkBuffers(const ViewState& view);
    void ReleaseCpuBuffers();

    // One pass: moves the views, in `view` and in the shared state, and shows the current mode.
    PassResult RenderFrame(const Frame& frame, ViewState& view, PictureSink& sink,
                           StripWatcher* watcher = nullptr);

    // The current mode as one upright picture, bottom row first. It moves no view, and may be taken on any
    // thread. False when there is nothing to draw or memory is short.
    [[nodiscard]] bool TakeSnapshot(const Frame& frame, const ViewState& view, RgbImage& snapshot);

    // Shows the whole frame, not dewarped.
    void ShowSource(const Frame& frame, const ViewState& view, PictureSink& sink);

private:
    struct Pass {
        ConstRgbView source;
        const ViewState& view;
        PictureSink& sink;
        StripWatcher* watcher = nullptr;  // none for a snapshot
    };

    // What one mode renders with. The two halves of a pass use different members.
    struct ModeBuffers {
        ViewMode mode = ViewMode::Quad;
        std::array<PtzChannel, 4> quarters;
        PanoramaChannel panorama;
        RgbImage scaledSource;
    };

    ConstRgbView ToRgb(const Frame& frame);
    void MoveViews(ViewState& view);
    void UseMode(ViewMode mode);
    PtzChannel& ChannelOf(SubView subView);

    // These return false when memory is short.
    bool RenderMode(const Pass& pass);
    bool RenderQuadUpper(const Pass& pass);
    bool RenderQuadLower(const Pass& pass);
    bool Render360PtzViews(const Pass& pass);
    bool Render360Panorama(const Pass& pass);
    bool Output180Panorama(const Pass& pass);
    bool RenderPtzView(const Pass& pass, SubView subView);

    Picture ScaleSource(ConstRgbView source, Size size);
    void TraceFrameRate(const ViewState& view);

    SharedViewState& m_state;
    DrawThreads& m_threads;
    const RemapKernelProc m_pfnRemapKernel;
    ColorConverter m_pColor;
    Scaler m_pScale;

    RgbImage m_pRgbFrame;
    std::optional<uint32_t> m_nConvertedSerial;  // of the frame in m_pRgbFrame
    ModeBuffers m_buffers;
    Swing m_swing = Swing::Rising;
    FpsMeter m_fps;
};

}  // namespace orbilens
