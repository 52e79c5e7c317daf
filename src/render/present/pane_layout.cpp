/*
 * Maps a tile to a rectangle inside a pane. Pairs and the whole-picture group are settled first;
 * after that the tile and the pane's group together decide, and an empty rectangle means that the
 * pane shows nothing of the tile.
 */
#include "render/present/pane_layout.h"

#include <algorithm>

#include "render/pair_pictures.h"
#include "render/present/tile_layout.h"

namespace orbilens {
namespace {

// The one picture holds both panoramas, unless the camera is on a wall.
Rect Dual180InPane(const ViewState& view, const Pane& pane) {
    const auto [width, height] = pane.size;
    if (view.m_nMountType == Mount::Wall) return pane.group == 1 ? Rect::Of(pane.size) : Rect{};
    // In a 400 x 300 pane the picture is 600 high: group 1 shows its upper half, and group 2
    // starts it at -300 to show the lower.
    if (pane.group == 1) return {0, 0, width, 2 * height};
    return pane.group == 2 ? Rect{0, -height, width, height} : Rect{};
}

// As much of it as the viewer's window shows, so that a click means the same in both.
Rect StripInPane(const ViewState& view, Size pane) {
    const Rect strip = TileRect(Tile::Strip, view);
    // At least 1, since the strip may begin at or below the window's bottom and this is a divisor.
    // With 200 of 400 strip rows visible, a pane 150 high gets 150 * 400 / 200 = 300.
    const int visible = std::max(1, view.m_nClientH - strip.top);
    return {0, 0, pane.width, Truncate(static_cast<double>(pane.height) * strip.Height() / visible)};
}

}  // namespace

Rect TileRectInPane(Tile tile, const ViewState& view, const Pane& pane) {
    const auto fills = [&pane](bool shown) { return shown ? Rect::Of(pane.size) : Rect{}; };
    if (view.bPPTZGroup) return fills(PairPicture(view, pane.group) != PptzMode::Off);
    if (pane.group == kWholePictureGroup) {
        // The copy lets TileRect lay out the pane as if it were the viewer's window, while the
        // caller's view keeps its size.
        ViewState resized = view;
        resized.m_nClientW = pane.size.width;
        resized.m_nClientH = pane.size.height;
        return TileRect(tile, resized);
    }
    switch (tile) {
        case Tile::QuadLu:
        case Tile::PanelLeft: return fills(pane.group == 1);
        case Tile::QuadRu:
        case Tile::PanelRight: return fills(pane.group == 2);
        case Tile::QuadLd: return fills(pane.group == 3);
        case Tile::QuadRd: return fills(pane.group == 4);
        case Tile::Strip: return pane.group == 3 ? StripInPane(view, pane.size) : Rect{};
        case Tile::Dual180: return Dual180InPane(view, pane);
        case Tile::Single: return {};
        case Tile::Whole: break;
    }
    return fills(true);
}

}  // namespace orbilens
