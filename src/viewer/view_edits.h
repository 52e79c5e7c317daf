// What the simpler commands do to the view state.
#pragma once

#include "render/view_state.h"

namespace orbilens {

// Switches the tool off if it is on, and else on in place of any other.
void ToggleTool(ViewState& view, Tool tool);

// Has the quad's upper right show the source picture, or its view again.
void ToggleShowSource(ViewState& view);

// Changes the mount and keeps the views inside what that mount can show.
void ChangeMount(ViewState& view, Mount mount);

}  // namespace orbilens
