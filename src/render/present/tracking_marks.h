// What object tracking adds to the processor's pictures.
#pragma once

#include <windows.h>

#include "render/core/image.h"
#include "render/view_state.h"

namespace orbilens {

// Tints a box red. The strip has its bottom row first; the box lies inside it and counts from its top.
void MarkTarget(RgbView strip, const Rect& box);

// Draws the red frame along the edges of the right-hand view, while that follows targets on schedule.
void DrawTrackingFrame(HWND window, const Rect& panel, const ViewState& view);

}  // namespace orbilens
