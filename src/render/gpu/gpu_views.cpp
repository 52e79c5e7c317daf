/*
 * Turns mouse drags into view directions and completes records for drawing. ApplyDragToGpuView
 * changes the records stored in ViewState, while GpuViewToDraw works on a copy, so the mount, lens
 * circle and fields of view that it fills in do not reach the stored ones.
 */
#include "render/gpu/gpu_views.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace orbilens {
namespace {

// Tenths of a degree.
constexpr int kTurn = 3600;
constexpr int kHalfTurn = 1800;
constexpr int kQuarterTurn = 900;
constexpr int kPanoramaFovDown = 750;
constexpr int kNarrowWallFovDown = 500;
constexpr int kStepPerDragUnit = 2;

// Null when no quarter that counts is being dragged, and for Dual180, whose two linked records the
// caller moves itself.
std::optional<GpuRecord> DrivenRecord(const ViewState& view) {
    const DragState& drag = view.m_drag;
    switch (view.m_nModeCode) {
        case ViewMode::Quad:
            if (drag.IsActive(Quarter::UpperLeft)) return kGpuQuadLu;
            if (drag.IsActive(Quarter::UpperRight) && view.m_nShowSrc == 0) return kGpuQuadRu;
            if (drag.IsActive(Quarter::LowerRight)) return kGpuQuadRd;
            if (drag.IsActive(Quarter::LowerLeft)) return kGpuQuadLd;
            break;
        case ViewMode::Panorama360:
            if (drag.IsActive(Quarter::UpperLeft)) return kGpuPanoLu;
            if (drag.IsActive(Quarter::UpperRight)) return kGpuPanoRu;
            break;
        case ViewMode::Single: return kGpuSingle;
        case ViewMode::Dual180: break;
    }
    return std::nullopt;
}

// The direction alone gives the sign, so the distances are taken as absolute values. A distance of
// 15 to the Left lowers pan by 30, which is 3 degrees.
void Drag(FEGPUView& record, DragDirection direction, const DragState& drag) {
    const int across = kStepPerDragUnit * std::abs(drag.m_nDragDX);
    const int down = kStepPerDragUnit * std::abs(drag.m_nDragDY);
    switch (direction) {
        case DragDirection::Up: record.tilt -= down; break;
        case DragDirection::Down: record.tilt += down; break;
        case DragDirection::Left: record.pan -= across; break;
        case DragDirection::Right: record.pan += across; break;
        case DragDirection::None: break;
    }
}

}  // namespace

void KeepInBounds(FEGPUView& record, Mount mount) {
    // A wall camera's pan stops at a quarter turn either way. Elsewhere it wraps and keeps its
    // sign, so 3700 becomes 100 and -3700 becomes -100.
    record.pan =
        mount == Mount::Wall ? std::clamp(record.pan, -kQuarterTurn, kQuarterTurn) : record.pan % kTurn;
    record.tilt = std::clamp(record.tilt, mount == Mount::Ground ? 0 : -kQuarterTurn,
                             mount == Mount::Ceiling ? 0 : kQuarterTurn);
}

void ResetGpuViews(ViewState& view) {
    view.m_GpuViews = {};
    view.m_GpuViews[kGpuQuadLd].pan = kQuarterTurn;
    view.m_GpuViews[kGpuQuadRd].pan = kHalfTurn;
    view.m_GpuViews[kGpu180Lower].pan = kHalfTurn;
}

void ApplyDragToGpuView(ViewState& view) {
    const DragState& drag = view.m_drag;
    if (const auto driven = DrivenRecord(view)) {
        Drag(view.m_GpuViews[*driven], drag.m_direction, drag);
        KeepInBounds(view.m_GpuViews[*driven], view.m_nMountType);
    } else if (view.m_nModeCode == ViewMode::Dual180 && view.m_nMountType != Mount::Wall &&
               drag.m_direction180 != DragDirection::None) {
        FEGPUView& upper = view.m_GpuViews[kGpu180Upper];
        Drag(upper, drag.m_direction180, drag);
        upper.pan %= kTurn;
        // The lower half is derived from the upper rather than dragged, so the two stay half a
        // turn apart: 2000 above gives 3800 % 3600 = 200 below.
        view.m_GpuViews[kGpu180Lower].pan = (upper.pan + kHalfTurn) % kTurn;
    }
}

FEGPUView GpuViewToDraw(const ViewState& view, GpuRecord record) {
    const int Lr = view.m_LensCircle.Lr;
    const bool wall = view.m_nMountType == Mount::Wall;

    FEGPUView result = view.m_GpuViews[record];
    result.mount = ToGpuMount(view.m_nMountType);
    result.centreX = view.m_LensCircle.v;
    result.centreY = view.m_LensCircle.u;
    // With Lr = 500 and zoom = 200 the radius is 0.25 * 30 + 475 = 482.5, cut to 482.
    if (record != kGpuStrip && record != kGpu180Upper && record != kGpu180Lower) {
        // A wide view keeps clear of the lens's dark rim; a zoomed one may go right up to it.
        result.radius = Truncate(result.zoom / 800.0 * (Lr * 0.06) + Lr * 0.95);
        return result;
    }
    result.zoom = -1;
    result.radius = Lr;
    // Only a strip off the wall gets the full turn. The narrow 500 is for the wall's 180 records
    // without m_bWall180; the strip gets 750, which GpuRenderCpiStrip replaces during set-up.
    result.fovAcross = record == kGpuStrip && !wall ? kTurn : kHalfTurn;
    result.fovDown = record != kGpuStrip && wall && !view.m_bWall180 ? kNarrowWallFovDown : kPanoramaFovDown;
    return result;
}

}  // namespace orbilens
