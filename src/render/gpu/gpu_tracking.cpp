/*
 * Renders a panorama strip for the watcher and marks what the watcher finds. In a pass
 * GpuRenderCpiStrip has to run before HandOverStrip: it sets m_bStripRead, which the second takes
 * and clears. Outside set-up the watcher's answer stays in m_target, in strip pixels, until a
 * later strip replaces it or tracking ends, and DrawMark scales it to the tile.
 */
#include "render/gpu/gpu_tracking.h"

#include <utility>

#include "render/gpu/gpu_device.h"
#include "render/gpu/gpu_views.h"

namespace orbilens {
namespace {

constexpr uint8_t kRed = 255;

int SetupStripRows(Mount mount) {
    return mount == Mount::Ground ? 453 : mount == Mount::Wall ? 481 : kGpuStripSize.height;
}

}  // namespace

void GpuTracking::GpuRenderCpiStrip(GpuDevice& device, const ViewState& view) {
    if (!view.IsTracking()) m_target = {};
    if (view.ShowsLowResSource()) return;
    const bool forSetup = view.m_bCpiStrip && view.m_nModeCode == ViewMode::Panorama360;
    if (!forSetup && (!view.IsTracking() || view.m_bPause || view.m_drag.m_bMouseDown)) return;

    FEGPUView record = GpuViewToDraw(view, kGpuStrip);
    Size size = kGpuStripSize;
    if (forSetup) {
        constexpr int kSetupFovDown = 900;  // tenths of a degree
        record.fovDown = kSetupFovDown;
        size.height = SetupStripRows(view.m_nMountType);
    }
    // The strip takes the bottom rows of the back buffer: with 1080 rows and a strip of 453 it
    // starts at row 627. The flag is set only if resizing, drawing and reading back all succeed.
    const Point spareRows{0, device.BackBufferSize().height - size.height};
    m_bStripRead = m_pGpuStripBuf.Resize(size) &&
                   device.FisheyeV2_DrawDewarped(Rect::At(spareRows, size), record) &&
                   device.FisheyeV2_ReadBackBuffer(spareRows, m_pGpuStripBuf.View());
}

void GpuTracking::HandOverStrip(const ViewState& view) {
    if (!std::exchange(m_bStripRead, false)) return;
    if (view.m_bCpiStrip) return m_watcher.ShowStripInSetup(m_pGpuStripBuf.View(), view);
    m_target = m_watcher.TrackTargetInImage(m_pGpuStripBuf.View(), view);
}

Rect GpuTracking::DrawFrame(GpuDevice& device, const GpuTile& tile, const ViewState& view) {
    constexpr int kThickness = 3;
    const Rect& outer = tile.viewport;
    if (tile.record != kGpuPanoRu || !view.IsTracking()) return outer;
    // This fills the whole tile; the view drawn later inside the returned rectangle leaves a red
    // border three pixels wide.
    device.FisheyeV2_DrawBoard(outer, kRed, 255);
    return {outer.left + kThickness, outer.top + kThickness, outer.right - kThickness,
            outer.bottom - kThickness};
}

void GpuTracking::DrawMark(GpuDevice& device, const GpuTile& tile, const ViewState& view) const {
    constexpr uint8_t kAlpha = 100;
    if (tile.record != kGpuStrip || !view.IsTracking() || m_target.IsEmpty()) return;
    const Rect& strip = tile.viewport;
    // Multiplying first keeps the integer division from losing the position: x = 180 in a tile 360
    // wide gives 180 * 360 / 720 = 90.
    const auto across = [&](int x) { return strip.left + x * strip.Width() / kGpuStripSize.width; };
    const auto down = [&](int y) { return strip.top + y * strip.Height() / kGpuStripSize.height; };
    device.FisheyeV2_DrawBoard(
        {across(m_target.left), down(m_target.top), across(m_target.right), down(m_target.bottom)}, kRed,
        kAlpha);
}

}  // namespace orbilens
