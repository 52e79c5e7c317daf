#pragma once

#include "render/core/image.h"
#include "render/gpu/gpu_layout.h"
#include "render/strip_watcher.h"
#include "render/view_state.h"

namespace orbilens {

class GpuDevice;

constexpr Size kGpuStripSize{720, 550};

// The graphics path's share of object tracking: a strip for the watcher, and the marks on the views.
class GpuTracking {
public:
    explicit GpuTracking(StripWatcher& watcher) : m_watcher(watcher) {}

    // Draws the strip out of sight and reads it back, if anyone wants it. The frame has been uploaded.
    void GpuRenderCpiStrip(GpuDevice& device, const ViewState& view);
    // Hands that strip to the watcher. Other cameras can use the card meanwhile.
    void HandOverStrip(const ViewState& view);

    // Before a tile is drawn: puts the red frame around the following view. Returns what is left for it.
    static Rect DrawFrame(GpuDevice& device, const GpuTile& tile, const ViewState& view);
    // After a tile is drawn: tints the target in the strip.
    void DrawMark(GpuDevice& device, const GpuTile& tile, const ViewState& view) const;

    void Release() { m_pGpuStripBuf.Release(); }

private:
    StripWatcher& m_watcher;
    RgbImage m_pGpuStripBuf;
    bool m_bStripRead = false;
    Rect m_target;  // in the last strip
};

}  // namespace orbilens
