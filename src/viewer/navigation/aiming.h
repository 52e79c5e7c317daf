#pragma once

#include "render/view_state.h"

namespace orbilens {

// Aiming leaves out this many source pixels of the lens's radius, so a lens must be larger.
constexpr int kBlindRadius = 50;

// A row close to a picture's top or bottom is moved, so that the view reaches its limit there. `top` and
// `bottom` are rows of the reference canvas, each of which is `scale` pixels.
int SnapRow(int y, Mount mount, int top, int bottom, float scale);

// Turns one of the 360 mode's two views to what the panorama strip shows at `target`, a point of the
// viewer's window. Nothing happens if the window or the lens circle is too small to tell a direction.
void AimViewAtTarget(ViewState& view, SubView subView, Point target);

// The same for the view that was pressed last, if there is one.
void Aim360FromStrip(ViewState& view, Point target);

}  // namespace orbilens
