// The sizes at which the processor renders its pictures. They are stretched from these to their tiles.
#pragma once

#include "render/view_state.h"

namespace orbilens {

// The desktop counts as this many pixels wider and higher than the screen.
constexpr int kDesktopMargin = 4;

// The largest area that a viewer renders for, chosen when it is set up. A window that outgrows it gets
// pictures of this size.
Size ChooseLayoutSize(Size screen, Size source, Size client);

// Of each steerable view of the mode.
Size SubViewSize(const ViewState& view, ViewMode mode);

// The columns of the whole panorama in the 360 and 180 modes.
int PanoramaWidth(const ViewState& view);

Size StripSize(const ViewState& view);
Size Dual180Size(const ViewState& view);

}  // namespace orbilens
