/*
 * Divides the client area into tiles with kTileGap pixels between them; the panels and the strip
 * scale with the client height.
 */
#include "render/present/tile_layout.h"

namespace orbilens {

Rect TileRect(Tile tile, const ViewState& view) {
    constexpr double kStripRefHeight = 275;  // in 4:3
    constexpr double kWideScreenSqueeze = 1.33;

    const int halfWidth = view.m_nClientW / 2;
    const Size quarter{halfWidth, view.m_nClientH / 2};
    const Size panel{halfWidth, Truncate(view.PixelsDown(view.PanelRefH()))};
    // A client area of 800 x 600 has quarters of 400 x 300, the right ones from x = 401 and the
    // lower ones from y = 301.
    const int right = halfWidth + kTileGap, lower = quarter.height + kTileGap;

    switch (tile) {
        case Tile::QuadLu: return Rect::Of(quarter);
        case Tile::QuadRu: return Rect::At({right, 0}, quarter);
        case Tile::QuadLd: return Rect::At({0, lower}, quarter);
        case Tile::QuadRd: return Rect::At({right, lower}, quarter);
        case Tile::PanelLeft: return Rect::Of(panel);
        case Tile::PanelRight: return Rect::At({right, 0}, panel);
        case Tile::Strip: {
            // In 4:3 at 800 x 600 the panels are 390 high, so the strip runs from 391 to 666. In
            // 16:9 at 800 x 450 it is 206 high, from 293 to 499.
            const double units = kStripRefHeight / (view.IsWideScreen() ? kWideScreenSqueeze : 1);
            return Rect::At({0, panel.height + kTileGap},
                            {view.m_nClientW, Truncate(view.PixelsDown(units))});
        }
        case Tile::Dual180:
        case Tile::Single:
        case Tile::Whole: break;
    }
    return Rect::Of(view.ClientSize());
}

}  // namespace orbilens
