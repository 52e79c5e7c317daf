/*
 * Derives a pane's behaviour from the view state and the pane's group number. PaneModeOf picks the
 * mode, which decides the tools and, through CanvasPart, which area of the shared canvas the pane
 * stands for. The wanted video size is worked out for each pane of the camera, and the widest
 * result wins.
 */
#include "viewer/panes/pane_rules.h"

#include "render/gpu/gpu_layout.h"
#include "render/gpu/gpu_views.h"
#include "render/present/pane_table.h"
#include "viewer/navigation/node_press.h"

namespace orbilens {
namespace {

constexpr int kQuadSourceGroup = 2;
constexpr int kStripGroup = 3;

// On the 768 x 420 canvas the middle is (384, 210) and the strip of Panorama360 begins at row 280.
// A mode or group without a row in the table gets the whole canvas.
Rect CanvasPart(PaneMode mode, int group) {
    constexpr int kWidth = kNodeCanvas.width, kHeight = kNodeCanvas.height;
    constexpr int kMiddleX = kWidth / 2, kMiddleY = kHeight / 2, kStripTop = 2 * (kHeight / 3);
    static constexpr struct {
        PaneMode mode;
        int group;
        Rect part;
    } kParts[] = {
        {PaneMode::Quad, 1, {0, 0, kMiddleX, kMiddleY}},
        {PaneMode::Quad, 2, {kMiddleX, 0, kWidth, kMiddleY}},
        {PaneMode::Quad, 3, {0, kMiddleY, kMiddleX, kHeight}},
        {PaneMode::Quad, 4, {kMiddleX, kMiddleY, kWidth, kHeight}},
        {PaneMode::Panorama360, 1, {0, 0, kMiddleX, kStripTop}},
        {PaneMode::Panorama360, 2, {kMiddleX, 0, kWidth, kStripTop}},
        {PaneMode::Panorama360, 3, {0, kStripTop, kWidth, kHeight}},
        {PaneMode::Dual180, 1, {0, 0, kWidth, kMiddleY}},
        {PaneMode::Dual180, 2, {0, kMiddleY, kWidth, kHeight}},
    };
    for (const auto& row : kParts) {
        if (row.mode == mode && row.group == group) return row.part;
    }
    return Rect::Of(kNodeCanvas);
}

Size WantedVideoSize(const ViewState& view, const Pane& pane) {
    constexpr double kFullZoom = 800;
    if (view.bPPTZGroup && pane.group == kPairedCameraGroup) return pane.size;
    const GpuLayout layout = PaneLayout(view, pane.group, pane.size);
    if (layout.IsEmpty()) return {};
    // Zoom counts just for a pane with a single view outside Dual180 and paired mode; the others
    // need no more than their own pixels.
    if (!layout.IsOneView() || view.bPPTZGroup || view.m_nModeCode == ViewMode::Dual180) return pane.size;

    // The same extra goes on both sides. With zoom 400 and m_nLastSettingW 1000 it is 400 / 800 *
    // 1000 = 500, so a 640 x 360 pane asks for 1140 x 860.
    const double extra = GpuViewToDraw(view, layout.begin()->record).zoom / kFullZoom * view.m_nLastSettingW;
    return {Truncate(extra + pane.size.width), Truncate(extra + pane.size.height)};
}

}  // namespace

PaneMode PaneModeOf(const ViewState& view) {
    // Comes before the mode code, so a paired view is Paired whatever that code says.
    if (view.bPPTZGroup) return PaneMode::Paired;
    switch (view.m_nModeCode) {
        case ViewMode::Quad: return PaneMode::Quad;
        case ViewMode::Panorama360: return PaneMode::Panorama360;
        case ViewMode::Dual180: return PaneMode::Dual180;
        case ViewMode::Single: break;
    }
    return PaneMode::Single;
}

std::optional<Point> MapToCanvas(PaneMode mode, int group, Size pane, Point point) {
    if (pane.IsEmpty()) return std::nullopt;
    const Rect part = CanvasPart(mode, group);
    // In Quad group 4, point (96, 50) of a 192 x 105 pane becomes (192, 100) in the 384 x 210
    // part, and (576, 310) on the canvas.
    const Point inPart = Rescale(point, pane, part.Extent());
    return Point{part.left + inPart.x, part.top + inPart.y};
}

PaneTools ToolsForMode(const ViewState& view, int group, int paneHeight) {
    constexpr int kLeastHeightForButtons = 120;
    const bool hasRoom = paneHeight >= kLeastHeightForButtons;
    switch (PaneModeOf(view)) {
        case PaneMode::Quad: return {hasRoom && (view.m_nShowSrc == 0 || group != kQuadSourceGroup)};
        case PaneMode::Panorama360: return {hasRoom && group != kStripGroup};
        case PaneMode::Single:
            return {hasRoom, hasRoom, group == kWholePictureGroup && !view.m_bDisablePtzPip};
        // Paired mode disregards the pane's height, unlike the modes above.
        case PaneMode::Paired: return {true, group != kPairedCameraGroup, group == kPairedCameraGroup};
        case PaneMode::Dual180:
        case PaneMode::None: break;
    }
    return {};
}

Size WantedVideoSize(const ViewState& view) {
    Size widest;
    g_pNodePanes.ForEach(view.m_nCam, [&](const Pane& pane) {
        // Compares widths alone, and of equal widths the first pane met stays. A pane that shows
        // nothing gives an empty size and so cannot win.
        if (const Size wanted = WantedVideoSize(view, pane); wanted.width > widest.width) widest = wanted;
    });
    return widest;
}

}  // namespace orbilens
