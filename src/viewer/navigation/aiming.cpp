#include "viewer/navigation/aiming.h"

#include <algorithm>

#include "render/cpu/wall_pan_limit.h"

namespace orbilens {
namespace {

void AimGpuView(FEGPUView& record, const ViewState& view, Point target) {
    const int third = view.m_nClientH / 3;
    const double across = static_cast<double>(target.x) / view.m_nClientW;
    const double down = static_cast<double>(target.y - 2 * third) / third;
    if (view.m_nMountType == Mount::Wall) {
        record.pan = Truncate((across - 0.5) * 1800);
        record.tilt = Truncate((down - 0.5) * 900);
    } else {
        record.pan = Truncate(across * 3600 - 900);
        record.tilt = Truncate((view.m_nMountType == Mount::Ground ? down : down - 1) * 900);
    }
}

// From reference rows of the strip to rows of a view's rectangle.
double RowScale(const ViewState& view) {
    return view.m_fSrcScaleY * (view.IsWideScreen() ? 1.333 : 1.0);
}

void AimCpuWallView(ViewState& view, SubView subView, Point target) {
    constexpr double kReach = 0.75;
    const int halfStrip = (view.RefH() - view.PanelRefH()) / 2;
    const int belowMiddle = Truncate(target.y / double{view.ScaleY()} - (view.PanelRefH() + halfStrip));
    const double rows = kReach * Truncate(RowScale(view) * belowMiddle);
    const double half = view.m_nClientW / 2.0;

    CpuView& cpu = view.Cpu(subView);
    cpu.sita = static_cast<float>(std::clamp(Truncate(target.x - half) / half, -1.0, 1.0)) *
               WallPanLimit(view, subView);
    cpu.Y = Truncate(rows);
    cpu.VP_Move = static_cast<float>(rows / (2 * halfStrip) * view.ZoomLimit());
}

void AimCpuRoundView(ViewState& view, SubView subView, Point target) {
    constexpr int kTurn = 1440;           // quarter degrees
    constexpr double kColumnOffset = 60;  // reference columns
    const double Lr = view.m_LensCircle.Lr;
    const double aboveBottom = (view.RefH() - target.y / double{view.ScaleY()}) * Lr / (Lr - kBlindRadius);
    const bool ground = view.m_nMountType == Mount::Ground;
    const int column = Truncate(target.x + (ground ? kColumnOffset : -kColumnOffset) * view.ScaleX());
    view.m_nPanAngle180 %= kTurn;
    const double pan = (360.0 / view.m_nClientW * column + view.m_nPanAngle180) * 4;

    CpuView& cpu = view.Cpu(subView);
    cpu.sita = static_cast<float>(ground ? -pan : pan);
    cpu.Y = Truncate(RowScale(view) * (ground ? view.RefH() - view.PanelRefH() - aboveBottom : aboveBottom));
    cpu.VP_Move = static_cast<float>(view.ZoomLimit());
}

}  // namespace

int SnapRow(int y, Mount mount, int top, int bottom, float scale) {
    const int band = mount == Mount::Wall ? 10 : 30;  // reference rows
    const int shift = mount == Mount::Ground ? band : -band;
    const auto row = [scale](int refRow) { return static_cast<float>(refRow) * scale; };

    const auto at = static_cast<float>(y);
    if (at > row(top) && at < row(top + band)) return Truncate(row(top + shift));
    return at > row(bottom - band) ? Truncate(row(bottom + shift)) : y;
}

void AimViewAtTarget(ViewState& view, SubView subView, Point target) {
    if (view.m_nClientW < 1 || view.m_nClientH < 3 || view.m_LensCircle.Lr == kBlindRadius) return;
    target.y = SnapRow(target.y, view.m_nMountType, view.PanelRefH(), view.RefH(), view.ScaleY());
    if (view.IsOnGpu()) {
        AimGpuView(view.m_GpuViews[GpuRecordOf(subView)], view, target);
    } else if (view.m_nMountType == Mount::Wall) {
        AimCpuWallView(view, subView, target);
    } else {
        AimCpuRoundView(view, subView, target);
    }
}

void Aim360FromStrip(ViewState& view, Point target) {
    if (const auto subView = view.ActiveSubView()) AimViewAtTarget(view, *subView, target);
}

}  // namespace orbilens
