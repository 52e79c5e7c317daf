/*
 * Assembles a snapshot in a bottom-up canvas from the pictures that a rendering pass shows one by
 * one. Show picks the place by tile, counted from the top left, and hands the picture to Paste,
 * which copies it unscaled, or to StretchAcross, which scales it to the canvas's full width.
 */
#include "render/cpu/snapshot_canvas.h"

#include <algorithm>
#include <cstring>

#include "render/cpu/cpu_layout.h"

namespace orbilens {
namespace {

// The window cuts the bottom off the strip, and so does a snapshot.
ConstRgbView VisiblePart(ConstRgbView bottomUpStrip) {
    // Of 400 rows, 400 / 1.31 = 305.3 are visible; the other 94.7 are cut to 94, so 306 are kept.
    // The strip is bottom-up, so the rows skipped at its start are the lowest ones.
    constexpr double kRowsPerVisibleRow = 1.31;
    const int hidden = Truncate(bottomUpStrip.height - bottomUpStrip.height / kRowsPerVisibleRow);
    return bottomUpStrip.Rows(hidden, bottomUpStrip.height - hidden);
}

int StripHeight(const ViewState& view, int panelHeight) {
    if (view.IsOversize()) return view.m_nDeskH - panelHeight;
    return Truncate(view.PixelsDown(view.RefH() - view.PanelRefH()) + 0.5);
}

int Dual180Height(const ViewState& view) {
    // Halved before it is doubled, so an odd desktop height loses a row: 1081 gives 1080.
    return 2 * (view.IsOversize() ? view.m_nDeskH / 2 : SubViewSize(view, ViewMode::Quad).height);
}

}  // namespace

Size CpuSnapshotSize(const ViewState& view) {
    const int width = view.m_nModeCode == ViewMode::Quad ? 2 * SubViewSize(view, ViewMode::Quad).width
                                                         : SubViewSize(view, ViewMode::Single).width;
    return {width, view.IsOversize() ? view.m_nDeskH : view.m_nClientH};
}

SnapshotCanvas::SnapshotCanvas(RgbView canvas) : m_canvas(canvas) {
    std::memset(canvas.pixels, 0, canvas.Bytes());
}

void SnapshotCanvas::Show(Tile tile, const Picture& picture, const ViewState& view) {
    if (picture.pixels.IsEmpty()) return;
    const auto [width, height] = SubViewSize(view, view.m_nModeCode);
    switch (tile) {
        case Tile::QuadRu:
        case Tile::PanelRight: return Paste(picture, {width, 0});
        case Tile::QuadLd: return Paste(picture, {0, height});
        case Tile::QuadRd: return Paste(picture, {width, height});
        case Tile::Strip:
            return StretchAcross(VisiblePart(picture.pixels), height, StripHeight(view, height));
        case Tile::Dual180: return StretchAcross(picture.pixels, 0, Dual180Height(view));
        default: return Paste(picture, {0, 0});
    }
}

// Rounding can make the pictures a row higher than the canvas.
void SnapshotCanvas::Paste(const Picture& picture, Point corner) const {
    const ConstRgbView& image = picture.pixels;
    const int rows = std::min(image.height, m_canvas.height - corner.y);
    // A negative row count merely skips the loop, but a negative column count would reach memcpy
    // as a huge size, hence the lower bound of 0.
    const int columns = std::clamp(m_canvas.width - corner.x, 0, image.width);
    for (int y = 0; y < rows; ++y) {
        // Here y counts down from the picture's top. In a canvas of 600 rows with corner.y at 300,
        // the top row lands in canvas row 299.
        std::memcpy(m_canvas.Row(m_canvas.height - 1 - corner.y - y) + 3 * corner.x,
                    image.Row(picture.order == RowOrder::TopDown ? y : image.height - 1 - y), 3 * columns);
    }
}

void SnapshotCanvas::StretchAcross(ConstRgbView bottomUp, int top, int height) const {
    // A picture that would reach past the canvas is squeezed into the rows that are left, not
    // cropped.
    const int rows = std::min(height, m_canvas.height - top);
    if (rows > 0) m_pScale.Scale(bottomUp, m_canvas.Rows(m_canvas.height - top - rows, rows));
}

}  // namespace orbilens
