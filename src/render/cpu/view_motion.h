// How the processor's views move from one pass to the next.
#pragma once

#include "render/view_state.h"

namespace orbilens {

// Which way a wall mount's automatic pan is swinging. The value is the sign of the pan's change.
enum class Swing { Rising = 1, Falling = -1 };

// The view after one pass of the drag, if there is one, and within the limits of its zoom.
CpuView DragStep(const ViewState& view, SubView subView);

// The view's pan after one pass of automatic panning. On a wall it reverses `swing` at either end.
float AutoPanStep(const ViewState& view, SubView subView, Swing& swing);

// Moves all that the current mode shows by one pass.
void AdvanceViews(ViewState& view, Swing& swing);

}  // namespace orbilens
