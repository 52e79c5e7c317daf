#pragma once

#include "render/view_state.h"

namespace orbilens {

class GpuDevice;

// Draws the view's pointer mark over the back buffer, if it belongs into that pane. A null pane stands for
// the viewer's own window.
void DrawPointerMark(GpuDevice& device, const ViewState& view, HWND pane, Size area);

}  // namespace orbilens
