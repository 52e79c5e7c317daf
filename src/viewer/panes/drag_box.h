#pragma once

#include <functional>

#include "render/view_state.h"
#include "viewer/navigation/mouse_handler.h"
#include "viewer/partner/partner_link.h"
#include "viewer/pptz/pptz_link.h"

namespace orbilens {

// The drag-box tool. A box grows around the press; at the release the single view, or a paired motorised
// camera, turns to it and zooms in. A partner that renders the camera is given the box to do the same.
class DragBox final : public MouseHandler {
public:
    DragBox(SharedViewState& state, PptzLink& link, PartnerLink& partner, std::function<void()> redraw);

    bool OnMouse(const MouseEvent& event, const ViewState& view) override;

private:
    void Apply(const MouseEvent& release, const ViewState& view);

    SharedViewState& m_state;
    PptzLink& m_link;
    PartnerLink& m_partner;
    const std::function<void()> m_redraw;
    bool m_bDragBoxActive = false;
};

}  // namespace orbilens
