// Whole passes on the processor, from a new YUY2 frame to finished pictures that nobody shows. The draw
// threads are not started, so one thread does both halves and the figures are processor time.
#include "bench.h"
#include "render/cpu/cpu_renderer.h"

namespace orbilens::bench {
namespace {

class Discard final : public PictureSink {
    void Show(Tile, const Picture&, const ViewState&) override {}
};

// Zoomed in and turned to the walls, as a guard would have it.
ViewState WatchingTheWalls(ViewMode mode, bool autoPan) {
    ViewState view{.m_nSrcW = kFrame.width, .m_nSrcH = kFrame.height};
    view.m_LensCircle = {kFrame.height / 2, kFrame.width / 2, kFrame.height / 2};
    view.m_bLens170 = true;
    view.m_nClientW = view.m_nDeskW = kView.width;
    view.m_nClientH = view.m_nDeskH = kView.height;
    view.m_nScreenRes = 16;
    view.m_nModeCode = mode;
    view.m_bAutoPan = autoPan;
    view.m_nAutoPanSpeed = 1;
    float pan = 0;
    for (CpuView& cpu : view.m_CpuViews)
        cpu = {.sita = pan += 270, .VP_Move = 40, .Y = 140, .G_Img_scale = 10};
    return view;
}

void MeasurePass(const char* name, ViewMode mode, bool autoPan = false) {
    const Yuy2Image noise = Noise<2>(kFrame);
    InputFrames input;
    Require(input.Prepare(kFrame, PixelFormat::Yuy2), "allocating the frames");
    // Two frames take turns, since one would be converted only once.
    std::shared_ptr<const Frame> frames[2];
    for (auto& frame : frames) {
        Require(input.Store({noise.View().pixels, kFrame}), "storing a frame");
        frame = input.Latest();
    }

    SharedViewState state;
    ViewState view = *state.Edit() = WatchingTheWalls(mode, autoPan);
    DrawThreads threads([] {});
    CpuRenderer renderer(state, threads);
    Discard sink;
    Measure(name, kView, [&] {
        std::swap(frames[0], frames[1]);
        return renderer.RenderFrame(*frames[0], view, sink) == PassResult::ViewsDrawn;
    });
}

}  // namespace
}  // namespace orbilens::bench

int main() {
    using namespace orbilens;
    bench::MeasurePass("quad view", ViewMode::Quad);
    bench::MeasurePass("quad view, panning", ViewMode::Quad, true);
    bench::MeasurePass("360 view", ViewMode::Panorama360);
    bench::MeasurePass("dual 180 view", ViewMode::Dual180);
    bench::MeasurePass("single view", ViewMode::Single);
}
