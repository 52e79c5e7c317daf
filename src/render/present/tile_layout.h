#pragma once

#include "render/present/picture_sink.h"

namespace orbilens {

constexpr int kTileGap = 1;  // in pixels

// Where a tile lies in the viewer's client area. The strip reaches past the bottom, which cuts it off.
Rect TileRect(Tile tile, const ViewState& view);

}  // namespace orbilens
