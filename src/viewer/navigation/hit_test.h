// What lies under a point of the viewer's window.
#pragma once

#include "render/view_state.h"

namespace orbilens {

// The quarter whose view is shown at `point` in the quad or the 360 mode. A border belongs to the view to
// its right and above it.
Quarter QuadHitTest(const ViewState& view, Point point);

// Whether `point` lies in the panorama strip of the 360 mode, or not far below it.
bool IsInStrip(const ViewState& view, Point point);

// The place in the viewer's window that shows what a node pane shows at `canvas`.
Point FromNodeCanvas(const ViewState& view, Point canvas);

}  // namespace orbilens
