/*
 * Runs the drawing passes of one viewer and takes its snapshots, both under m_csViewA. A pass
 * takes the newest frame, fits a copy of the view state to it, and has the graphics card, the
 * processor or the partner process supply the pictures. Passes that end early, for want of a
 * frame, of set-up or of drawn views, skip the observers and the events that come last.
 */
#include "render/view_renderer.h"

#include <algorithm>
#include <utility>

#include "render/cpu/cpu_layout.h"
#include "render/gpu/fisheye_v2.h"
#include "render/present/pane_table.h"
#include "render/source_snapshot.h"
#include "support/named_event.h"
#include "support/shared_events.h"
#include "support/trace.h"

namespace orbilens {

ViewRenderer::ViewRenderer(const ui::Window& window, SharedViewState& state, const InputFrames& frames,
                           StripWatcher& watcher, Calls calls)
    : m_window(window),
      m_state(state),
      m_frames(frames),
      m_watcher(watcher),
      m_calls(std::move(calls)),
      m_presenter(window),
      m_cpu(state, m_threads),
      m_gpu(window, state, watcher),
      m_hUpperHalfDrawn(OpenOrCreateEvent(kUpperHalfDrawnEvent, false)),
      m_hLowerHalfDrawn(OpenOrCreateEvent(kLowerHalfDrawnEvent, false)) {}

void ViewRenderer::Stop() {
    // Comes before the lock, since a pass that is under way needs m_csViewA to reach its end.
    m_threads.Stop();
    const Lock lock(m_csViewA);
    FisheyeV2_FinishPresents();
    m_presenter.Release();
    m_cpu.ReleaseCpuBuffers();
    m_gpu.ReleaseGpuBuffers();
}

bool ViewRenderer::AllocWorkBuffers() {
    const Lock lock(m_csViewA);
    ViewState view = FixLayoutSize();
    if (const auto frame = m_frames.Latest()) view = FitToFrame(view, *frame);
    // A viewer on the processor gives back what it had on the card before it allocates its own
    // buffers.
    if (!view.IsOnGpu()) m_gpu.ReleaseGpuBuffers();
    const bool allocated = view.IsOnGpu() ? m_gpu.AllocWorkBuffers(view) : m_cpu.AllocWorkBuffers(view);
    if (!allocated) Trace("CreateMemFail");
    return allocated;
}

// Returns the state with the new size in it.
ViewState ViewRenderer::FixLayoutSize() {
    const Size screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    Trace("Zorim__Desktop_nW__%d", screen.width + kDesktopMargin);
    const auto view = m_state.Edit();
    const Size layout = ChooseLayoutSize(screen, view->SourceSize(), view->ClientSize());
    view->m_nDeskW = layout.width;
    view->m_nDeskH = layout.height;
    return *view;
}

void ViewRenderer::ReleaseCpuBuffers() {
    const Lock lock(m_csViewA);
    m_cpu.ReleaseCpuBuffers();
}

void ViewRenderer::RenderFrame() {
    // Read before the pass and compared after it: 7 and then 8 means that child windows changed
    // meanwhile. The call is made once DrawPass has let go of m_csViewA.
    const unsigned layout = m_nChildLayout;
    DrawPass();
    if (m_nChildLayout != layout) m_calls.childWindowsDrawnOver();
}

void ViewRenderer::DrawPass() {
    const Lock lock(m_csViewA);
    const auto frame = m_frames.Latest();
    if (!frame) return;
    ViewState view = FitToPanes(FitToFrame(m_state.Get(), *frame), m_window.Handle());
    // Comes before the return below, so that a blank or zero-size view is published as well.
    if (view.m_bServedByPartner) m_pRemoteSource->Publish();
    if (view.IsBlank() || view.ClientSize().IsEmpty()) return;

    // A small frame is shown as the source picture even when the viewer is not set up.
    if (IsSmallFrame(frame->Extent())) return m_cpu.ShowSource(*frame, view, m_presenter);
    if (!view.m_bSetUp || view.m_bMemAllocFailed) return;

    // The card shows a picture in its own time, so one still on its way would land over the processor's.
    if (std::exchange(m_bLastPassOnGpu, view.IsOnGpu()) && !view.IsOnGpu()) FisheyeV2_FinishPresents();
    if (view.IsOnGpu()) {
        m_gpu.GpuRenderFrame(*frame, view);
        m_gpu.HandOverStrip(view);
    } else if (view.bPPTZGroup) {
        m_cpu.ShowSource(*frame, view, m_presenter);
    } else if (!DrawOnProcessor(*frame, view)) {
        return;
    }
    // A window on the low-resolution source has no views to draw on. FitToPanes clears
    // m_nShowSrcLowRes, so passes for node panes do not end here.
    if (view.ShowsLowResSource()) return;
    if (!view.IsOnGpu()) m_presenter.ShowDragBox(view);
    for (PassObserver* observer : m_observers) observer->OnPassDrawn(*frame, view);
    // Draw thread B has done its half by now.
    SetEvent(m_hUpperHalfDrawn.get());
    SetEvent(m_hLowerHalfDrawn.get());
}

// Returns whether the views were drawn.
bool ViewRenderer::DrawOnProcessor(const Frame& frame, ViewState& view) {
    // A window small enough for the source picture does not need the partner; the processor path
    // below serves it.
    if (view.m_bServedByPartner && !view.ShowsLowResSource())
        return m_pRemoteSource->PresentPartnerFrames(view, m_presenter);
    PictureSink& sink = view.m_bRemoteRenderer ? *m_pRemoteSink : m_presenter;
    const PassResult result = m_cpu.RenderFrame(frame, view, sink, &m_watcher);
    if (result == PassResult::OutOfMemory) m_calls.outOfMemory();
    return result == PassResult::ViewsDrawn;
}

RgbView ViewRenderer::TakeSnapshot(const std::optional<Pane>& pane) {
    // No lock is held yet, because the partner may take its time. If it starts to serve the viewer
    // only after this line, remote is empty and the previous snapshot stays.
    RgbImage remote = m_state.Get().m_bServedByPartner ? m_pRemoteSource->TakeSnapshot() : RgbImage();
    const Lock lock(m_csViewA);
    if (RgbImage picture = DrawSnapshot(pane, std::move(remote)); !picture.IsEmpty())
        m_pSnapBuffer = std::move(picture);
    return m_pSnapBuffer.View();
}

RgbImage ViewRenderer::DrawSnapshot(const std::optional<Pane>& pane, RgbImage remote) {
    const auto frame = m_frames.Latest();
    if (!frame) return {};
    const ViewState view = FitToFrame(m_state.Get(), *frame);
    if (IsSmallFrame(frame->Extent())) return SnapshotOfSource(*frame, pane ? pane->size : view.ClientSize());
    if (!view.m_bSetUp || view.m_bMemAllocFailed) return {};

    if (view.IsOnGpu()) {
        if (!pane && view.bPPTZGroup && view.m_nPptzMode == PptzMode::Fisheye) return SnapshotOfInput(*frame);
        return m_gpu.CaptureGpuSnapshot(*frame, view, pane);
    }
    if (view.ShowsLowResSource() || view.bPPTZGroup) return SnapshotOfSource(*frame, view.ClientSize());
    if (view.m_bServedByPartner) return remote;
    RgbImage picture;
    if (!m_cpu.TakeSnapshot(*frame, view, picture)) return {};
    return picture;
}

ViewState FitToPanes(ViewState view, HWND window) {
    if (!DrawsIntoPanes(view.m_nCam, window)) return view;
    view.m_nShowSrcLowRes = 0;
    // An empty window gets the size of the reference canvas: 800 x 600 in 4:3, 800 x 450 in 16:9.
    // DrawPass would otherwise return before it reached the panes.
    if (view.ClientSize().IsEmpty()) {
        view.m_nClientW = ViewState::kRefW;
        view.m_nClientH = view.RefH();
    }
    return view;
}

ViewState FitToFrame(ViewState view, const Frame& frame) {
    const Size size = frame.Extent();
    // The circle is in pixels of the old source size. With an old width of 1280 and a frame 640
    // wide, the scale is 0.5 and an Lr of 500 becomes 250. An old width of 0 leaves the scale at
    // 1.
    const double scale = view.m_nSrcW > 0 ? static_cast<double>(size.width) / view.m_nSrcW : 1;
    const int longestSide = std::max(size.width, size.height);
    for (int* length : {&view.m_LensCircle.u, &view.m_LensCircle.v, &view.m_LensCircle.Lr}) {
        *length = std::clamp(Truncate(*length * scale), 0, longestSide);
    }
    // Stored only after the circle is scaled, which needs the old width.
    view.m_nSrcW = size.width;
    view.m_nSrcH = size.height;
    view.m_bRgbInput = frame.Format() == PixelFormat::Rgb24;
    return view;
}

}  // namespace orbilens
