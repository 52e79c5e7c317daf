// The view records of the graphics path, as plain functions of the view state.
#pragma once

#include "render/view_state.h"

namespace orbilens {

// Holds a record's direction inside what the mount can see.
void KeepInBounds(FEGPUView& record, Mount mount);

// Gives the records their default directions.
void ResetGpuViews(ViewState& view);

// Moves the dragged record by one pass's worth, and keeps it inside the mount's bounds.
void ApplyDragToGpuView(ViewState& view);

// A record ready to be drawn: its direction and zoom, with the viewer's mount and lens circle and, for a
// panorama, its fields of view.
FEGPUView GpuViewToDraw(const ViewState& view, GpuRecord record);

}  // namespace orbilens
