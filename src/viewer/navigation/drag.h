// The life of a drag, as changes of the view state. The rendering passes do the moving.
#pragma once

#include "render/view_state.h"

namespace orbilens {

// Picks the view under the press, or aims the one picked before at a press in the 360 strip.
void BeginDrag(ViewState& view, Point press);

// Whether the drag goes by how far the pointer is from the press, and not by how far it moved lately.
bool IsAbsoluteDrag(const ViewState& view);

// Sets the drag's direction and speed from the pointer's `offset` in pixels, and holds the other views still.
void UpdateDrag(ViewState& view, Point offset);

void EndDrag(ViewState& view);

}  // namespace orbilens
