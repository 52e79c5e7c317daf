/*
 * Converts a point of the half-size source copy to a direction and stores it in the single view,
 * either as pan and tilt of the GPU record or as position and zoom of the CPU view. A wall mount
 * uses offsets across and down, the other mounts an angle and a distance from the lens centre. The
 * view is written to after the last check that can fail.
 */
#include "viewer/panes/pip_aim.h"

#include <cmath>

#include "viewer/navigation/aiming.h"
#include "viewer/panes/source_geometry.h"

namespace orbilens {
namespace {

constexpr float kQuarterTurn = 900;  // in tenths of a degree

// From a part of the lens's radius, times the reference units that it spans, to the view rectangle's Y.
int ToViewRectangle(const ViewState& view, double units) {
    // The divisor needs Lr above kBlindRadius, which AimPtzAtSourcePoint checks before it gets
    // here.
    const double Lr = view.m_LensCircle.Lr;
    return Truncate(units * Lr / (Lr - kBlindRadius) * view.m_fSrcScaleY);
}

void AimAround(ViewState& view, const PolarPoint& polar, float scale) {
    if (view.IsOnGpu()) {
        const bool ground = view.m_nMountType == Mount::Ground;
        FEGPUView& record = view.m_GpuViews[kGpuSingle];
        // Angle 900, the top of the picture, gives pan 1800 on the ground and 0 otherwise. Halfway
        // to the rim the tilt is 450 on the ground and -450 otherwise.
        record.pan = ground ? 2700 - polar.angle : polar.angle - 900;
        record.tilt = Truncate(polar.Ratio() * (ground ? kQuarterTurn : -kQuarterTurn));
        return;
    }
    constexpr float kStepsPerTenth = 0.4f;
    CpuView& cpu = view.Cpu(SubView::Single);
    // Angle 1800 gives (1800 - 1080) * 0.4 = 288; a full turn of 3600 spans 1440 steps.
    cpu.sita = static_cast<float>(polar.angle - 1080) * kStepsPerTenth;
    cpu.Y = ToViewRectangle(view, std::abs(polar.distance - 20.0 * scale) / polar.radius * 240);
    cpu.VP_Move = static_cast<float>(view.ZoomLimit());
}

void AimOnWall(ViewState& view, LensOffset offset) {
    if (view.IsOnGpu()) {
        view.m_GpuViews[kGpuSingle].pan = Truncate(offset.across * kQuarterTurn);
        view.m_GpuViews[kGpuSingle].tilt = Truncate(offset.down * kQuarterTurn);
        return;
    }
    CpuView& cpu = view.Cpu(SubView::Single);
    // An offset of a quarter radius to the right gives 90, and one to the left -90.
    cpu.sita = offset.across * 360;
    cpu.Y = ToViewRectangle(view, offset.down * 135);
    cpu.VP_Move = std::trunc(offset.down * static_cast<float>(view.ZoomLimit()));
}

}  // namespace

bool AimPtzAtSourcePoint(ViewState& view, Size area, Point point) {
    if (view.m_LensCircle.Lr <= kBlindRadius) return false;
    const float scale = static_cast<float>(area.height) / static_cast<float>(view.RefH());
    point.y = SnapRow(point.y, view.m_nMountType, 0, view.RefH() / 2, scale);

    if (view.m_nMountType == Mount::Wall) {
        const auto offset = OffsetFromSourcePoint(view, area, point);
        if (!offset) return false;
        AimOnWall(view, *offset);
    } else {
        const auto polar = PolarFromSourcePoint(view, area, point);
        if (!polar) return false;
        AimAround(view, *polar, scale);
    }
    // The old drag belongs to the direction just replaced. A failed call returns earlier and
    // leaves it as it was.
    view.m_drag.m_nDragDX = view.m_drag.m_nDragDY = 0;
    view.m_drag.m_direction = DragDirection::None;
    return true;
}

}  // namespace orbilens
