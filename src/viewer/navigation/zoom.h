// Zooming the view that was pressed last, on either path.
#pragma once

#include "render/view_state.h"

namespace orbilens {

// A view that follows a target would lose it if it were zoomed in any further.
constexpr int kGpuMaxTrackingZoom = 500;
constexpr int kCpuMaxTrackingZoom = 25;

// `delta` is that of the wheel's message: 120 a notch, positive to zoom in.
void ZoomByWheel(ViewState& view, int delta);

// One click's worth, if a zoom tool is on.
void StepToolZoom(ViewState& view);

// On a wall the processor's views cannot zoom out all the way.
constexpr int kWidestWallZoom = 10;

}  // namespace orbilens
