/*
 * Turns a camera frame into the pictures of the current view mode and passes each one to a
 * PictureSink. A pass checks the frame, converts it to RGB, moves the views and then renders the
 * mode, with quad and 360 split into two halves for the draw threads. Snapshots take the same
 * rendering path with a canvas as the sink, but move nothing and have no watcher. Live passes and
 * snapshots share the converted frame and the mode's buffers, so they must not run at the same
 * time.
 */
#include "render/cpu/cpu_renderer.h"

#include <algorithm>

#include "render/cpu/cpu_layout.h"
#include "render/cpu/snapshot_canvas.h"
#include "render/cpu/sub_views.h"
#include "render/present/tracking_marks.h"
#include "support/trace.h"

namespace orbilens {
namespace {

// RGB frames and bottom-up frames pass at any size. A top-down YUY2 frame must reach both limits:
// 1280 x 720 is refused.
bool IsAccepted(const Frame& frame) {
    constexpr Size kLeastTopDownYuy2{1280, 960};
    const Size size = frame.Extent();
    return frame.Format() == PixelFormat::Rgb24 || frame.CameBottomUp() ||
           (size.width >= kLeastTopDownYuy2.width && size.height >= kLeastTopDownYuy2.height);
}

bool HasRoomForViews(const ViewState& view) {
    constexpr int kLeastClientSide = 10;
    return view.m_nClientW >= kLeastClientSide && view.m_nClientH >= kLeastClientSide;
}

// Setup comes before tracking, so a strip shown in setup is not searched for a target. Tracking
// also pauses while the mouse button is down.
void HandOverStrip(RgbView strip, const ViewState& view, StripWatcher& watcher) {
    if (view.m_bCpiStrip) {
        watcher.ShowStripInSetup(strip, view);
    } else if (view.IsTracking() && !view.m_drag.m_bMouseDown) {
        MarkTarget(strip, watcher.TrackTargetInImage(strip, view));
    }
}

}  // namespace

CpuRenderer::CpuRenderer(SharedViewState& state, DrawThreads& threads)
    : m_state(state), m_threads(threads), m_pfnRemapKernel(PickRemapKernel()) {}

// Everything is released first, so old and new buffers never take up memory together. A client
// area too small for views still counts as success, with just the conversion buffer made. After a
// failure, the buffers obtained so far stay until the next release.
bool CpuRenderer::AllocWorkBuffers(const ViewState& view) {
    ReleaseCpuBuffers();
    if (!view.m_bRgbInput && !m_pRgbFrame.Resize(view.SourceSize())) return false;
    if (!HasRoomForViews(view)) return true;

    const ViewMode mode = view.m_nModeCode;
    UseMode(mode);
    const bool hasPanorama = mode == ViewMode::Panorama360 || mode == ViewMode::Dual180;
    if (hasPanorama && !m_buffers.panorama.Prepare(view)) return false;
    // Views of other modes count as prepared, and the first view of this mode that fails ends the
    // search.
    return std::ranges::all_of(kSubViews, [&](const SubViewTraits& traits) {
        return traits.mode != mode || ChannelOf(traits.id).Prepare(view, traits.id);
    });
}

void CpuRenderer::ReleaseCpuBuffers() {
    m_pRgbFrame.Release();
    m_nConvertedSerial.reset();
    m_buffers = {};
}

PassResult CpuRenderer::RenderFrame(const Frame& frame, ViewState& view, PictureSink& sink,
                                    StripWatcher* watcher) {
    if (!IsAccepted(frame)) return PassResult::NoViews;
    // This comes before the check for room, so the plain source is shown even in a tiny client
    // area. The result is NoViews because no dewarped view was drawn.
    if (view.ShowsLowResSource()) {
        ShowSource(frame, view, sink);
        return PassResult::NoViews;
    }
    if (!HasRoomForViews(view)) return PassResult::NoViews;

    const ConstRgbView source = ToRgb(frame);
    // The views move before the source is tested, so a pass that runs out of memory still advances
    // them.
    MoveViews(view);
    if (source.IsEmpty() || !RenderMode({source, view, sink, watcher})) return PassResult::OutOfMemory;
    TraceFrameRate(view);
    return PassResult::ViewsDrawn;
}

bool CpuRenderer::TakeSnapshot(const Frame& frame, const ViewState& view, RgbImage& snapshot) {
    if (!IsAccepted(frame) || !HasRoomForViews(view)) return false;
    const ConstRgbView source = ToRgb(frame);
    if (source.IsEmpty() || !snapshot.Resize(CpuSnapshotSize(view))) return false;

    SnapshotCanvas canvas(snapshot.View());
    return RenderMode({source, view, canvas});
}

void CpuRenderer::ShowSource(const Frame& frame, const ViewState& view, PictureSink& sink) {
    sink.Show(Tile::Whole, {ToRgb(frame), RowOrder::TopDown}, view);
}

// Empty when memory is short. A frame is converted once, however often it is drawn.
ConstRgbView CpuRenderer::ToRgb(const Frame& frame) {
    if (frame.Format() == PixelFormat::Rgb24) return frame.Rgb();
    if (m_nConvertedSerial != frame.Serial()) {
        // Forgotten before the buffer is touched: if Resize fails, the old serial must not vouch
        // for pixels that may be gone.
        m_nConvertedSerial.reset();
        if (!m_pRgbFrame.Resize(frame.Extent())) return {};
        const DWORD start = GetTickCount();
        m_pColor.YUY2ToRGB24(frame.Yuy2(), m_pRgbFrame.View());
        if (!frame.CameBottomUp()) Trace("Zorim__YUY2toRGBTick=%lu", GetTickCount() - start);
        m_nConvertedSerial = frame.Serial();
    }
    return m_pRgbFrame.View();
}

// The step starts from the shared values, so that it cannot undo what the user did since `view` was copied.
void CpuRenderer::MoveViews(ViewState& view) {
    const auto copyMovingParts = [](const ViewState& from, ViewState& to) {
        to.m_CpuViews = from.m_CpuViews;
        to.m_nPanAngle180 = from.m_nPanAngle180;
        to.m_drag = from.m_drag;
    };
    const auto shared = m_state.Edit();
    copyMovingParts(*shared, view);
    AdvanceViews(view, m_swing);
    // Writes back just the parts that move. The pass then draws from `view`, which holds the same
    // values, and leaves the other shared settings alone.
    copyMovingParts(view, *shared);
}

// Address space is scarce, so a viewer keeps the buffers of one mode only.
void CpuRenderer::UseMode(ViewMode mode) {
    if (m_buffers.mode == mode) return;
    // The old buffers go before the new mode asks for its own. Staying in the same mode keeps
    // them, and with them the tables already built.
    m_buffers = {};
    m_buffers.mode = mode;
}

// Views of different modes can map to the same quarter. They don't meet there, because UseMode
// empties the channels whenever the mode changes.
PtzChannel& CpuRenderer::ChannelOf(SubView subView) {
    return m_buffers.quarters[static_cast<size_t>(TraitsOf(subView).quarter)];
}

bool CpuRenderer::RenderMode(const Pass& pass) {
    // Must come before the halves start, since both of them use m_buffers.
    UseMode(pass.view.m_nModeCode);
    // Each half writes its own flag, so the two need no lock. The lambdas refer to these locals,
    // so RunHalves must not return until both halves are done.
    bool upper = false, lower = false;
    switch (pass.view.m_nModeCode) {
        case ViewMode::Quad:
            m_threads.RunHalves([&] { upper = RenderQuadUpper(pass); },
                                [&] { lower = RenderQuadLower(pass); });
            break;
        case ViewMode::Panorama360:
            m_threads.RunHalves([&] { upper = Render360PtzViews(pass); },
                                [&] { lower = Render360Panorama(pass); });
            break;
        case ViewMode::Dual180: return Output180Panorama(pass);
        case ViewMode::Single: return RenderPtzView(pass, SubView::Single);
    }
    return upper && lower;
}

bool CpuRenderer::RenderQuadUpper(const Pass& pass) {
    return RenderPtzView(pass, SubView::QuadLu) && RenderPtzView(pass, SubView::QuadRu);
}

bool CpuRenderer::RenderQuadLower(const Pass& pass) {
    return RenderPtzView(pass, SubView::QuadLd) && RenderPtzView(pass, SubView::QuadRd);
}

bool CpuRenderer::Render360PtzViews(const Pass& pass) {
    return RenderPtzView(pass, SubView::PanoLu) && RenderPtzView(pass, SubView::PanoRu);
}

bool CpuRenderer::Render360Panorama(const Pass& pass) {
    if (!m_buffers.panorama.Prepare(pass.view)) return false;
    const RgbView strip = m_buffers.panorama.RenderStrip(pass.source, pass.view, m_pfnRemapKernel);
    // Marks are drawn into the strip itself, so this has to happen before the strip is shown.
    if (pass.watcher && !strip.IsEmpty()) HandOverStrip(strip, pass.view, *pass.watcher);
    // An empty strip means there is nothing to unwrap, not that memory is short. It is still
    // passed to the sink, and the pass succeeds.
    pass.sink.Show(Tile::Strip, {strip, RowOrder::BottomUp}, pass.view);
    return true;
}

bool CpuRenderer::Output180Panorama(const Pass& pass) {
    if (!m_buffers.panorama.Prepare(pass.view)) return false;
    const ConstRgbView image = m_buffers.panorama.Remap180Panorama(pass.source, pass.view, m_pfnRemapKernel);
    pass.sink.Show(Tile::Dual180, {image, RowOrder::BottomUp}, pass.view);
    return true;
}

bool CpuRenderer::RenderPtzView(const Pass& pass, SubView subView) {
    const SubViewTraits& traits = TraitsOf(subView);
    const Picture picture =
        ShowsSource(pass.view, subView)
            ? ScaleSource(pass.source, SubViewSize(pass.view, traits.mode))
            : ChannelOf(subView).Render(pass.source, pass.view, subView, m_pfnRemapKernel);
    // Here, unlike for the strip, an empty picture counts as a failure and stops the views that
    // follow in the same half.
    if (picture.pixels.IsEmpty()) return false;
    pass.sink.Show(traits.tile, picture, pass.view);
    return true;
}

Picture CpuRenderer::ScaleSource(ConstRgbView source, Size size) {
    if (!m_buffers.scaledSource.Resize(size)) return {};
    m_pScale.Scale(source, m_buffers.scaledSource.View());
    return {m_buffers.scaledSource.View(), RowOrder::TopDown};
}

// Reached after a successful pass only, so failed passes and plain source pictures don't count
// toward the rate.
void CpuRenderer::TraceFrameRate(const ViewState& view) {
    const auto fps = m_fps.Tick();
    if (!fps) return;
    switch (view.m_nModeCode) {
        case ViewMode::Quad: return Trace("%dFisheye FPS M1= %d\n", view.m_nSrcW, *fps);
        case ViewMode::Panorama360: return Trace("Fisheye FPS M2= %d\n", *fps);
        case ViewMode::Dual180: return Trace("Fisheye FPS M3= %d\n", *fps);
        case ViewMode::Single: return Trace("Fisheye FPS M4= %d\n", *fps);
    }
}

}  // namespace orbilens
