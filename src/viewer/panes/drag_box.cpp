#include "viewer/panes/drag_box.h"

#include <cstdlib>
#include <utility>

#include "support/trace.h"
#include "viewer/panes/box_zoom.h"
#include "viewer/panes/pointer_press.h"
#include "viewer/pointer.h"

namespace orbilens {
namespace {

bool StartsBox(const MouseEvent& press, const ViewState& view) {
    if (view.m_tool != Tool::DragBox) return false;
    return view.bPPTZGroup ? PictureUnder(press, view) != PptzMode::Off
                           : view.m_nModeCode == ViewMode::Single;
}

Point GetCursorInNodePane(const NodePress& pane) {
    const Point cursor = CursorOnScreen();
    return {cursor.x - pane.g_ptNodePressOrigin.x, cursor.y - pane.g_ptNodePressOrigin.y};
}

}  // namespace

DragBox::DragBox(SharedViewState& state, PptzLink& link, PartnerLink& partner, std::function<void()> redraw)
    : m_state(state), m_link(link), m_partner(partner), m_redraw(std::move(redraw)) {}

bool DragBox::OnMouse(const MouseEvent& event, const ViewState& view) {
    if (event.action == MouseAction::Press) m_bDragBoxActive = StartsBox(event, view);
    if (!m_bDragBoxActive) return false;

    switch (event.action) {
        case MouseAction::Press:
            m_state.Edit()->m_pointerMark = MarkOfPress(event, view);
            Trace("Zorim_m_PTZPIP_LBD_Pos.x=%d_m_PTZPIP_LBD_Pos.y=%d", event.point.x, event.point.y);
            break;
        case MouseAction::Move: {
            const Point end = event.pane ? GetCursorInNodePane(*event.pane) : event.point;
            m_state.Edit()->m_pointerMark.boxHalfWidth = std::abs(end.x - view.m_pointerMark.press.x);
            break;
        }
        case MouseAction::Release: Apply(event, view); break;
        case MouseAction::Wheel: return false;
    }
    m_redraw();
    return true;
}

void DragBox::Apply(const MouseEvent& release, const ViewState& view) {
    m_bDragBoxActive = false;
    m_state.Edit()->m_pointerMark.boxHalfWidth = 0;
    // Pairing the camera, or unpairing it, has taken the box away.
    if (view.m_pointerMark.area.IsEmpty()) return;
    if (view.bPPTZGroup) return m_link.OnBox(release, view);
    if (view.m_bServedByPartner) return m_partner.OnBox(view.m_pointerMark);

    if (view.IsOnGpu()) Trace("Zorim_FEPIPZoom_GPU%s", release.pane ? "_v90" : "");
    DragBoxZoom(*m_state.Edit(), view.m_pointerMark);
}

}  // namespace orbilens
