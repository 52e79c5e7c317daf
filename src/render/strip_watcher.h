#pragma once

#include "render/core/image.h"
#include "render/view_state.h"

namespace orbilens {

// Looks for a moving target in the strip of the 360 mode. Both operations get an upright strip, bottom row
// first, during a pass: on a draw thread, and with no lock held but m_csViewA.
class StripWatcher {
public:
    // While the set-up dialog is open.
    virtual void ShowStripInSetup(ConstRgbView strip, const ViewState& view) = 0;

    // While the viewer follows a target. Returns the box to mark: inside the strip, counted from its top
    // left, and empty when there is no target.
    virtual Rect TrackTargetInImage(ConstRgbView strip, const ViewState& view) = 0;

protected:
    ~StripWatcher() = default;
};

}  // namespace orbilens
