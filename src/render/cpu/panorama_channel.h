#pragma once

#include <optional>

#include "render/core/remap_kernels.h"
#include "render/core/strip_tables.h"
#include "render/view_state.h"

namespace orbilens {

// The remap table and the pictures of the panorama in the 360 and 180 modes. A picture has its bottom row
// first, is valid until the next call, and is empty when there is nothing to unwrap.
class PanoramaChannel {
public:
    // Rebuilds the table if the view has changed since the last build. False when memory is short;
    // otherwise the picture of the view's mode may be asked for.
    [[nodiscard]] bool Prepare(const ViewState& view);

    // Every call writes all of the strip, so the caller may draw into it.
    RgbView RenderStrip(ConstRgbView source, const ViewState& view, RemapKernelProc kernel);

    // Two halves of the horizon, one above the other; on a wall, one panorama between black bars.
    ConstRgbView Remap180Panorama(ConstRgbView source, const ViewState& view, RemapKernelProc kernel);

private:
    RemapTable m_pRingTable;
    std::optional<RingTableParams> m_built;
    RgbImage m_pPanoOut;   // the 180 view's panorama, before it is cut up
    RgbImage m_pPanoOut2;  // the finished picture
};

}  // namespace orbilens
