/*
 * Moves the processor's views on by one pass. AdvanceViews walks the table of steerable views,
 * passes over those of another mode or held still, and has AdvanceSubView store the drag's result,
 * then the automatic pan's, then the wall limit's. That order matters, since each stage starts
 * from the pan that the one before it left in the view state. The step functions only read the
 * state and return new values; the swing direction belongs to the caller and lasts from pass to
 * pass.
 */
#include "render/cpu/view_motion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/core/ptz_table.h"
#include "render/cpu/cpu_layout.h"
#include "render/cpu/sub_views.h"
#include "render/cpu/wall_pan_limit.h"

namespace orbilens {
namespace {

// How much further a view can move up and down with each step of zoom, in source pixels.
constexpr double kRowsPerZoom = 10.5;

// The drag along its dominant axis; up and right are positive.
struct DragAmount {
    double up = 0;
    double right = 0;
};

// The deltas lend only their size, and m_direction lends the axis and the sign: a vertical delta
// of -12 with direction Up gives up = 12. A slanting drag therefore moves one axis, and without a
// direction both amounts are 0.
DragAmount AmountOf(const ViewState& view) {
    const double across = std::abs(view.m_drag.m_nDragDX) * double{view.ScaleX()};
    const double down = std::abs(view.m_drag.m_nDragDY);
    switch (view.m_drag.m_direction) {
        case DragDirection::Up: return {.up = down};
        case DragDirection::Down: return {.up = -down};
        case DragDirection::Right: return {.right = across};
        case DragDirection::Left: return {.right = -across};
        case DragDirection::None: break;
    }
    return {};
}

// Ceiling and ground: the view turns about the lens axis, and leans away from it.
CpuView DragAroundAxis(const ViewState& view, SubView subView) {
    const ViewMode mode = TraitsOf(subView).mode;
    const double limit = view.ZoomLimit();
    CpuView cpu = view.Cpu(subView);

    // A tenth of what the lens radius exceeds half the view's height by: radius 965 and height 600
    // give 66. With G_Img_scale at 20, maxY is then 10.5 * 20 + 66 = 276.
    const int spareRows = Truncate((view.m_LensCircle.Lr - SubViewSize(view, mode).height / 2) * 0.1);
    // A view taller than the lens circle makes spareRows negative. Without the floor of 0 the
    // clamp of Y below could get an upper bound under its lower one, which std::clamp does not
    // allow.
    const double maxY = std::max(kRowsPerZoom * cpu.G_Img_scale + spareRows, 0.0);
    const double rowsPerStep = mode == ViewMode::Quad          ? maxY / (limit + 10)
                               : mode == ViewMode::Panorama360 ? maxY / limit * view.ScaleY()
                                                               : maxY / limit;
    // The more rows a step covers, the less the view pans. The added 1 keeps the divisor from
    // being 0 when maxY is 0; the pan is then 8 per unit of drag in the single view and 4 in the
    // others.
    const double panPerStep = mode == ViewMode::Single ? 8 / (rowsPerStep + 1) : 4 / (rowsPerStep / 4 + 1);

    // On the ground both axes are reversed: dragging up leads inwards, and dragging right lowers
    // the pan.
    const double sense = view.m_nMountType == Mount::Ground ? -1 : 1;
    const DragAmount drag = AmountOf(view);
    const double outwards = sense * drag.up;
    if (outwards > 0) cpu.VP_Move = static_cast<float>(std::min(cpu.VP_Move + outwards, limit));
    if (outwards < 0) cpu.VP_Move = static_cast<float>(std::max(cpu.VP_Move + outwards, 0.0));
    // Clamped even without a drag, because maxY depends on the zoom and may have shrunk since the
    // last pass.
    cpu.Y = std::clamp(Truncate(cpu.Y + rowsPerStep * outwards), 0, Truncate(maxY));
    cpu.sita += static_cast<float>(sense * drag.right * panPerStep);
    return cpu;
}

// Wall: the view slides over the picture.
CpuView DragAlongWall(const ViewState& view, SubView subView) {
    constexpr double kReach = 0.75;
    const ViewMode mode = TraitsOf(subView).mode;
    const bool single = mode == ViewMode::Single;
    const double limit = view.ZoomLimit(), maxMove = kReach * limit;
    CpuView cpu = view.Cpu(subView);

    const int unzoomedRows = mode == ViewMode::Panorama360 ? 100 : view.RefH() / (single ? 4 : 8);
    // Zoom counts from kWallBaseZoom on a wall. For a quad view with RefH() at 960 and G_Img_scale
    // at 20, rowsBelow is 120 + 105 = 225 and rowsAbove 120 + 90 = 210, which holds Y between -157
    // and 168.
    const double rowsBelow = unzoomedRows + kRowsPerZoom * (cpu.G_Img_scale - kWallBaseZoom);
    const int rowsAbove = unzoomedRows + 9 * (cpu.G_Img_scale / (single ? 2 : 1) - kWallBaseZoom);
    const double rowsPerStep = rowsBelow / (single ? 4 * limit : 30 + 2 * limit);

    const DragAmount drag = AmountOf(view);
    if (drag.up != 0) {
        // A tilt already past its bound in the drag's direction takes no step, and Y stays too;
        // the tilt is only brought back to the bound below.
        if (drag.up > 0 ? cpu.VP_Move >= -maxMove : cpu.VP_Move <= maxMove) {
            // The same number divides the tilt's step and multiplies that of Y: with 2.5 rows, a
            // drag of 10 up lowers VP_Move by 4 and Y by 25. The floor of 1 keeps a small value
            // from blowing up the tilt.
            const double rows = std::max(rowsPerStep, 1.0);
            cpu.VP_Move -= static_cast<float>(drag.up / rows);
            cpu.Y = Truncate(cpu.Y - rows * drag.up);
        }
        const auto bound = static_cast<float>(maxMove);
        cpu.VP_Move = drag.up > 0 ? std::max(cpu.VP_Move, -bound) : std::min(cpu.VP_Move, bound);
        if (single) cpu.VP_Move = std::trunc(cpu.VP_Move);
    }
    // Below the wall's least zoom the two limits can cross.
    cpu.Y = std::max(std::min(cpu.Y, Truncate(kReach * rowsBelow)), Truncate(-kReach * rowsAbove));
    // The pan is not limited here; AdvanceSubView does that once automatic panning has been added.
    cpu.sita += static_cast<float>(2 * drag.right / (rowsPerStep / 4 + 1));
    return cpu;
}

// In quarter degrees a pass, or on a wall in source pixels.
int AutoPanRate(int speedCode) {
    // Codes 1, 2 and 4 give rates of 4, 2 and 1. Any other code, 0 included, stops the pan.
    return speedCode == 1 || speedCode == 2 || speedCode == 4 ? 4 / speedCode : 0;
}

double WallSwingLimit(const ViewState& view, SubView subView) {
    if (subView != SubView::Single) return WallPanLimit(view, subView);
    // The single view turns back earlier than WallPanLimit would have it: with both source scales
    // at 1 and G_Img_scale at 20, at 90 instead of 110.
    const double unzoomed = (view.m_fSrcScaleX + view.m_fSrcScaleY) / 2 * 90;
    return (unzoomed + 3 * (view.Cpu(subView).G_Img_scale / 2 - kWallBaseZoom)) * view.m_fSrcScaleX;
}

void AdvanceSubView(ViewState& view, const SubViewTraits& traits, Swing& swing) {
    CpuView& cpu = view.Cpu(traits.id);
    cpu = DragStep(view, traits.id);
    // A move that began in the strip counts once.
    if (traits.mode == ViewMode::Panorama360 && view.m_drag.m_bViewSelected)
        view.m_drag.m_direction = DragDirection::None;

    // Only one view of each mode pans by itself, the one that counts as upper left. It continues
    // from the pan just dragged, so both movements add up.
    if (traits.quarter == Quarter::UpperLeft && view.m_bAutoPan && !view.m_bPause)
        cpu.sita = AutoPanStep(view, traits.id, swing);

    if (view.m_nMountType == Mount::Wall) {
        const float limit = WallPanLimit(view, traits.id);
        cpu.sita = std::clamp(cpu.sita, -limit, limit);
    }
}

void AdvanceDual180(ViewState& view) {
    constexpr int kTurnPerPass = 8;
    const DragState& drag = view.m_drag;
    if (!drag.m_bMouseDown || drag.m_direction180 == DragDirection::None) return;
    const int turn = drag.m_direction180 == DragDirection::Right ? kTurnPerPass : -kTurnPerPass;
    // The remainder keeps its sign, so the angle may be negative: one pass to the left from 0
    // gives -8.
    view.m_nPanAngle180 = (view.m_nPanAngle180 + turn) % kPanStepsPerTurn;
}

}  // namespace

CpuView DragStep(const ViewState& view, SubView subView) {
    return view.m_nMountType == Mount::Wall ? DragAlongWall(view, subView) : DragAroundAxis(view, subView);
}

float AutoPanStep(const ViewState& view, SubView subView, Swing& swing) {
    const float pan = view.Cpu(subView).sita;
    const auto rate = static_cast<float>(AutoPanRate(view.m_nAutoPanSpeed));
    // Whole turns are dropped: after some days a float would be too coarse to take the step.
    if (view.m_nMountType != Mount::Wall) return std::fmod(pan - rate, float{kPanStepsPerTurn});

    const float next = std::trunc(pan + rate * static_cast<float>(swing));
    const double limit = WallSwingLimit(view, subView);
    // Set outright rather than toggled, so a second pass beyond the limit cannot turn the swing
    // outwards again. With a limit of 110 and a rate of 4, a pan of 110 gives 114; AdvanceSubView
    // clamps it to 110, and the next pass gives 106.
    if (next > limit) swing = Swing::Falling;
    if (next < -limit) swing = Swing::Rising;
    return next;
}

void AdvanceViews(ViewState& view, Swing& swing) {
    if (view.m_nModeCode == ViewMode::Dual180) return AdvanceDual180(view);

    for (const SubViewTraits& traits : kSubViews) {
        if (traits.mode != view.m_nModeCode || IsHeldStill(view, traits.id)) continue;
        if (!ShowsSource(view, traits.id)) {
            AdvanceSubView(view, traits, swing);
        } else if (traits.id == SubView::Single) {
            // Tilt and zoom start from 0 when the single view returns from the source picture. The
            // quad view that shows the source keeps its own.
            view.Cpu(traits.id).VP_Move = 0;
            view.Cpu(traits.id).G_Img_scale = 0;
        }
    }
}

}  // namespace orbilens
