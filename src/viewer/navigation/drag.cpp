#include "viewer/navigation/drag.h"

#include <cstdlib>

#include "viewer/navigation/aiming.h"
#include "viewer/navigation/hit_test.h"

namespace orbilens {
namespace {

constexpr int kPixelsPerDragUnit = 10;
constexpr int kPixelsPerRelativeUnitAcross = 5;

// Each update also turns these two a little by itself, in quarter degrees.
constexpr int kNudge180 = 4;
constexpr float kNudgeSingle = 1;

}  // namespace

void BeginDrag(ViewState& view, Point press) {
    DragState& drag = view.m_drag;
    drag.m_bMouseDown = true;
    drag.m_bViewSelected = IsInStrip(view, press);
    if (drag.m_bViewSelected) Aim360FromStrip(view, press);
    if (const Quarter hit = QuadHitTest(view, press); hit != Quarter::None) drag.m_nActiveView = hit;
}

bool IsAbsoluteDrag(const ViewState& view) {
    return view.m_drag.m_bViewSelected || view.m_nModeCode == ViewMode::Dual180;
}

void UpdateDrag(ViewState& view, Point offset) {
    DragState& drag = view.m_drag;
    const int dx = offset.x / (IsAbsoluteDrag(view) ? kPixelsPerDragUnit : kPixelsPerRelativeUnitAcross);
    const int dy = offset.y / kPixelsPerDragUnit;
    const bool vertical = std::abs(dy) > std::abs(dx);
    drag.m_nDragDX = dx;
    drag.m_nDragDY = dy;
    drag.m_direction = vertical ? (dy < 0 ? DragDirection::Up : DragDirection::Down)
                                : (dx > 0 ? DragDirection::Right : DragDirection::Left);

    switch (view.m_nModeCode) {
        case ViewMode::Dual180:
            if (std::abs(dx) <= std::abs(dy)) break;
            drag.m_direction180 = drag.m_direction;
            view.m_nPanAngle180 += dx > 0 ? kNudge180 : -kNudge180;
            break;
        case ViewMode::Single:
            if (vertical) break;
            view.Cpu(SubView::Single).sita +=
                (dx > 0) == (view.m_nMountType == Mount::Ground) ? -kNudgeSingle : kNudgeSingle;
            break;
        case ViewMode::Quad:
        case ViewMode::Panorama360:
            if (!view.ActiveSubView()) {
                // With every view left active, the first of them would take the drag.
                drag.m_direction = DragDirection::None;
                break;
            }
            drag.m_bViewActive = {};
            drag.m_bViewActive[static_cast<size_t>(drag.m_nActiveView)] = true;
            break;
    }
}

void EndDrag(ViewState& view) {
    // The wheel goes on zooming the view that was pressed last.
    view.m_drag = {.m_nActiveView = view.m_drag.m_nActiveView};
}

}  // namespace orbilens
