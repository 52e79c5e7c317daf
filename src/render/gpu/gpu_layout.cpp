#include "render/gpu/gpu_layout.h"

namespace orbilens {
namespace {

GpuLayout QuadLayout(int halfWidth, int halfHeight) {
    const Size quarter{halfWidth, halfHeight};
    return {{kGpuQuadLu, Rect::Of(quarter)},
            {kGpuQuadRu, Rect::At({halfWidth, 0}, quarter)},
            {kGpuQuadLd, Rect::At({0, halfHeight}, quarter)},
            {kGpuQuadRd, Rect::At({halfWidth, halfHeight}, quarter)}};
}

GpuLayout Layout360(int halfWidth, int stripTop, Point stripEnd) {
    const Size panel{halfWidth, stripTop};
    return {{kGpuPanoLu, Rect::Of(panel)},
            {kGpuPanoRu, Rect::At({halfWidth, 0}, panel)},
            {kGpuStrip, {0, stripTop, stripEnd.x, stripEnd.y}}};
}

GpuLayout Layout180(const ViewState& view, int width, int halfHeight) {
    if (view.m_nMountType == Mount::Wall) {
        // One panorama between black bars.
        const double reach = view.m_bWall180 ? 0.75 : 0.5;
        return {{kGpu180Upper,
                 {0, Truncate(halfHeight * (1 - reach)), width, Truncate(halfHeight * (1 + reach))}}};
    }
    return {{kGpu180Upper, {0, 0, width, halfHeight}},
            {kGpu180Lower, {0, halfHeight, width, 2 * halfHeight}}};
}

}  // namespace

GpuLayout ViewerLayout(const ViewState& view, Size area) {
    const int halfWidth = area.width / 2;
    const int third = area.height / 3;
    // The strip reaches a little past the window, so that rounding leaves no gap below it.
    constexpr int kStripOverhang = 4;

    switch (view.m_nModeCode) {
        case ViewMode::Quad: return QuadLayout(halfWidth, area.height / 2);
        case ViewMode::Panorama360:
            return Layout360(halfWidth, 2 * third, {2 * halfWidth, 3 * third + kStripOverhang});
        case ViewMode::Dual180: return Layout180(view, area.width, area.height / 2);
        case ViewMode::Single: break;
    }
    return {{kGpuSingle, Rect::Of(area)}};
}

}  // namespace orbilens
