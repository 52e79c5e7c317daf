/*
 * Draws the processor's pictures into the camera's node panes where DrawsIntoPanes says so, and
 * otherwise into the viewer's window. Show picks the painters of the calling half and then the
 * target; the blit works out the tile's place and blackens the gaps beside it before it draws. The
 * tracking frame comes after the picture, which would otherwise cover it.
 */
#include "render/present/presenter.h"

#include "render/present/pane_layout.h"
#include "render/present/tile_layout.h"
#include "render/present/tracking_marks.h"

namespace orbilens {
namespace {

bool IsTooSmall(Tile tile, ConstRgbView image) {
    constexpr int kLeastPixels = 100;
    // A picture of 9 x 11 pixels is dropped and one of 10 x 10 is drawn. Tile::Whole may have any
    // size but an empty one.
    return image.IsEmpty() || (tile != Tile::Whole && image.width * image.height < kLeastPixels);
}

bool IsOfSecondHalf(Tile tile) {
    return tile == Tile::QuadLd || tile == Tile::QuadRd || tile == Tile::Strip;
}

// The display library takes those pictures of an RGB24 camera that are stretched the most.
bool GoesThroughDisplayLibrary(Tile tile, const ViewState& view) {
    if (!view.m_bRgbInput) return false;
    if (tile == Tile::Strip || tile == Tile::Dual180) return true;
    return view.IsOversize() && (tile == Tile::PanelLeft || tile == Tile::PanelRight || tile == Tile::Single);
}

// The gaps above a tile and to its left may hold a picture of another size or mode.
void BlackenGaps(HWND window, const Rect& tile) {
    if (tile.left == 0 && tile.top == 0) return;
    const ClientDC dc(window);
    if (!dc) return;
    // For a tile at (401, 0) this gives left 400 and top -1: the horizontal bar falls outside the
    // client area and is clipped, and the vertical one fills column 400.
    const int left = tile.left - kTileGap, top = tile.top - kTileGap;
    PatBlt(dc, left, top, tile.right - left, kTileGap, BLACKNESS);
    PatBlt(dc, left, top, kTileGap, tile.bottom - top, BLACKNESS);
}

void DrawPtzMarker(HWND window, const Rect& box) {
    const ClientDC dc(window);
    const UniqueBrush red(CreateSolidBrush(RGB(255, 0, 0)));
    const RECT frame{box.left, box.top, box.right, box.bottom};
    if (dc) FrameRect(dc, &frame, red.get());
}

}  // namespace

void Presenter::Show(Tile tile, const Picture& picture, const ViewState& view) {
    if (IsTooSmall(tile, picture.pixels)) return;
    // The halves call in parallel, so neither may touch the other's painters.
    Painters& painters = IsOfSecondHalf(tile) ? m_secondHalf : m_firstHalf;
    if (DrawsIntoPanes(view.m_nCam, m_window.Handle())) {
        BlitToNodeWindows(painters, tile, picture, view);
    } else {
        BlitToWindow(painters, tile, picture, view);
        if (tile == Tile::PanelRight) DrawTrackingFrame(m_window.Handle(), TileRect(tile, view), view);
    }
}

void Presenter::ShowDragBox(const ViewState& view) const {
    const PointerMark& mark = view.m_pointerMark;
    if (mark.Box().IsEmpty()) return;
    if (!mark.pane) return DrawPtzMarker(m_window.Handle(), mark.Box());
    // The walk holds the pane's lock while the box is drawn, so Remove cannot finish meanwhile.
    g_pNodePanes.ForEach(view.m_nCam, [&mark](const Pane& pane) {
        if (mark.IsIn(pane.window)) DrawPtzMarker(pane.window, mark.Box());
    });
}

void Presenter::Release() {
    for (Painters* painters : {&m_firstHalf, &m_secondHalf}) {
        painters->m_hDrawDib.Release();
        painters->m_DDraw.Release();
    }
}

void Presenter::BlitToWindow(Painters& painters, Tile tile, const Picture& picture, const ViewState& view) {
    const HWND window = m_window.Handle();
    const Rect destination = TileRect(tile, view);
    BlackenGaps(window, destination);
    // If the display library's Draw returns false, the DIB painter draws the picture instead.
    if (GoesThroughDisplayLibrary(tile, view) && painters.m_DDraw.Draw(window, picture, destination)) return;
    painters.m_hDrawDib.Draw(window, destination, picture);
}

void Presenter::BlitToNodeWindows(Painters& painters, Tile tile, const Picture& picture,
                                  const ViewState& view) {
    g_pNodePanes.ForEach(view.m_nCam, [&](const Pane& pane) {
        const Rect destination = TileRectInPane(tile, view, pane);
        // The walk visits the panes of all groups for each tile; one that has no place for this
        // tile keeps its pixels.
        if (destination.IsEmpty()) return;
        BlackenGaps(pane.window, destination);
        painters.m_hDrawDib.Draw(pane.window, destination, picture);
        if (tile == Tile::PanelRight) DrawTrackingFrame(pane.window, destination, view);
    });
}

}  // namespace orbilens
