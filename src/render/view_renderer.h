#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "render/cpu/cpu_renderer.h"
#include "render/draw_threads.h"
#include "render/gpu/gpu_renderer.h"
#include "render/input_frames.h"
#include "render/present/presenter.h"
#include "render/remote_pictures.h"
#include "render/view_state.h"
#include "support/lock.h"
#include "ui/window.h"

namespace orbilens {

// Something that draws on top of the views, or passes them on.
class PassObserver {
public:
    // Called on draw thread A at the end of every pass that drew dewarped views, on either path, with
    // m_csViewA held and no other lock.
    virtual void OnPassDrawn(const Frame& frame, const ViewState& view) = 0;

protected:
    ~PassObserver() = default;
};

// Turns a viewer's newest frame and its view state into pictures, on the graphics card or the processor.
class ViewRenderer {
public:
    // What the renderer tells its window, on a draw thread.
    struct Calls {
        // For every pass that lacked the memory for its pictures.
        std::function<void()> outOfMemory;
        // After a pass that was under way while child windows moved or appeared. It may have drawn where they
        // are now, clipped to where they were.
        std::function<void()> childWindowsDrawnOver;
    };

    ViewRenderer(const ui::Window& window, SharedViewState& state, const InputFrames& frames,
                 StripWatcher& watcher, Calls calls);

    // Only before Start.
    void AddObserver(PassObserver& observer) { m_observers.push_back(&observer); }
    // Where the pictures come from while a partner serves the viewer, and where they go while it is one.
    void SetRemoteEnds(RemotePictures& source, PictureSink& sink) {
        m_pRemoteSource = &source;
        m_pRemoteSink = &sink;
    }

    bool Start() { return m_threads.Start(); }
    // Ends the draw threads and frees all work buffers.
    void Stop();

    // May be called on any thread, with any lock held.
    void RequestRedraw() { m_threads.RequestRedraw(); }
    // The window's thread calls this whenever it may have moved, shown or hidden child windows.
    void OnChildWindowsChanged() { ++m_nChildLayout; }

    // Gets the buffers of the viewer's path now, while a failure can still be reported. They also grow by
    // themselves to whatever a pass writes.
    [[nodiscard]] bool AllocWorkBuffers();
    void ReleaseCpuBuffers();

    // Draws what the window shows, on the calling thread and without moving any view; bottom row first. When
    // that fails the result is the previous one, which is empty at first. The pixels stay as they are until
    // the next call, even after Stop.
    // The graphics path can also draw what a node pane shows.
    RgbView TakeSnapshot(const std::optional<Pane>& pane = std::nullopt);

private:
    ViewState FixLayoutSize();
    void RenderFrame();
    void DrawPass();
    RgbImage DrawSnapshot(const std::optional<Pane>& pane, RgbImage remote);
    bool DrawOnProcessor(const Frame& frame, ViewState& view);

    const ui::Window& m_window;
    SharedViewState& m_state;
    const InputFrames& m_frames;
    StripWatcher& m_watcher;
    const Calls m_calls;
    std::atomic<unsigned> m_nChildLayout = 0;  // how often the child windows have changed
    std::vector<PassObserver*> m_observers;
    RemotePictures* m_pRemoteSource = nullptr;
    PictureSink* m_pRemoteSink = nullptr;

    CriticalSection m_csViewA{LockRank::View};  // held for a whole pass; guards the members below
    Presenter m_presenter;
    CpuRenderer m_cpu;
    GpuRenderer m_gpu;
    RgbImage m_pSnapBuffer;
    bool m_bLastPassOnGpu = false;  // whether the last pass that drew views drew them on the card
    // Set when a pass has drawn its pictures, for other programs, which know them by name.
    const UniqueHandle m_hUpperHalfDrawn, m_hLowerHalfDrawn;

    DrawThreads m_threads{[this] { RenderFrame(); }};  // last, so that they end before the rest goes
};

// The view state as it applies to `frame`. The two can be a frame apart when the source changes its size,
// and the lens circle comes from a file or from the host.
ViewState FitToFrame(ViewState view, const Frame& frame);

// How small the viewer's own window is must not keep its node panes from their views.
ViewState FitToPanes(ViewState view, HWND window);

}  // namespace orbilens
