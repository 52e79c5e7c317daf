#include "viewer/panes/box_zoom.h"

#include <algorithm>

namespace orbilens {
namespace {

// The box's centre, from -1 at the window's left or top edge to 1 at the opposite one.
struct Offset {
    double across;
    double down;
};

// The further a view is zoomed in, the less a pixel turns it.
void DragBoxZoomGpu(FEGPUView& record, Offset offset, std::optional<float> ratio) {
    record.pan = Truncate(offset.across * 600 * (1200 - record.zoom) / 1200 + record.pan);
    record.tilt = Truncate(offset.down * 300 * (800 - record.zoom) / 800 + record.tilt);
    if (ratio) record.zoom = Truncate((1 - *ratio) * 640);
}

void DragBoxZoomCpu(ViewState& view, Offset offset, std::optional<float> ratio) {
    const Mount mount = view.m_nMountType;
    CpuView& cpu = view.Cpu(SubView::Single);
    const auto reach = [&cpu] { return (400 - 3.0 * cpu.G_Img_scale) / 400; };

    const double turn = reach() * offset.across * 240;
    cpu.sita += static_cast<float>(mount == Mount::Ground ? -turn : turn);
    if (ratio) cpu.G_Img_scale = Truncate((1 - *ratio) * 60);

    const int slack = Truncate((view.m_LensCircle.Lr - view.m_nClientH / 2) * 0.1);
    const int range = mount == Mount::Wall ? Truncate((3.0 * cpu.G_Img_scale - 30) * 3.5 + slack) >> 1
                                           : Truncate(3.0 * cpu.G_Img_scale * 3.5 + slack);
    const double shift = range * offset.down * reach();
    cpu.Y = Truncate(mount == Mount::Ceiling ? cpu.Y - shift : cpu.Y + shift);
}

}  // namespace

std::optional<float> BoxRatio(const PointerMark& box) {
    constexpr int kSlipOfTheHand = 10;  // pixels
    const int halfWidth = box.area.width / 2;
    if (box.boxHalfWidth <= kSlipOfTheHand || halfWidth <= 0) return std::nullopt;
    return std::min(1.0f, static_cast<float>(box.boxHalfWidth) / static_cast<float>(halfWidth));
}

void DragBoxZoom(ViewState& view, const PointerMark& box) {
    const Size half{box.area.width / 2, box.area.height / 2};
    if (half.IsEmpty()) return;
    const Offset offset{static_cast<double>(box.press.x - half.width) / half.width,
                        static_cast<double>(box.press.y - half.height) / half.height};
    if (view.IsOnGpu()) {
        DragBoxZoomGpu(view.m_GpuViews[kGpuSingle], offset, BoxRatio(box));
    } else {
        DragBoxZoomCpu(view, offset, BoxRatio(box));
    }
}

}  // namespace orbilens
