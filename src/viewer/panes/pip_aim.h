#pragma once

#include "render/view_state.h"

namespace orbilens {

// The aim leaves out a rim of this many source pixels, so a lens must be larger to have a picture-in-picture.
constexpr int kLensRim = 50;

// Turns the single view towards a point of the source picture, shown at half the size of a window `area`.
// Returns false, and changes nothing, when that window or the lens is too small to tell a direction.
bool AimPtzAtSourcePoint(ViewState& view, Size area, Point point);

}  // namespace orbilens
