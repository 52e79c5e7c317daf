#pragma once

#include "render/present/pane_table.h"
#include "render/present/picture_sink.h"

namespace orbilens {

// Where a tile of the processor lies in a node pane. It may reach past the pane, which cuts it off, and is
// empty when the pane's group shows nothing of it.
Rect TileRectInPane(Tile tile, const ViewState& view, const Pane& pane);

}  // namespace orbilens
