#pragma once

#include "render/view_state.h"

namespace orbilens {

// Turns one of the 360 mode's two views to what the panorama strip shows at `target`, a point of the
// viewer's window. Nothing happens if the window or the lens circle is too small to tell a direction.
void AimViewAtTarget(ViewState& view, SubView subView, Point target);

// The same for the view that was pressed last, if there is one.
void Aim360FromStrip(ViewState& view, Point target);

}  // namespace orbilens
