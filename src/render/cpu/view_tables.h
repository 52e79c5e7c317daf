// From the view state to what the table builders are asked for.
#pragma once

#include "render/core/ptz_table.h"
#include "render/core/strip_tables.h"
#include "render/view_state.h"

namespace orbilens {

PtzTableParams PtzTableFor(const ViewState& view, SubView subView);

// Of the panorama in the 360 and 180 modes.
RingTableParams PanoramaTableFor(const ViewState& view);

}  // namespace orbilens
