#pragma once

#include "render/view_state.h"

namespace orbilens {

// Turns the single view towards a point of the source picture, shown at half the size of a window `area`.
// Returns false, and changes nothing, when that window or the lens is too small to tell a direction.
bool AimPtzAtSourcePoint(ViewState& view, Size area, Point point);

}  // namespace orbilens
