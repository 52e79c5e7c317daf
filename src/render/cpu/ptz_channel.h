#pragma once

#include <optional>

#include "render/core/ptz_table.h"
#include "render/core/remap_kernels.h"
#include "render/present/picture_sink.h"
#include "render/view_state.h"

namespace orbilens {

// The remap table and the picture of one steerable view.
class PtzChannel {
public:
    // Rebuilds the table if the view has changed since the last build. False when memory is short.
    [[nodiscard]] bool Prepare(const ViewState& view, SubView subView);

    // A view that is held still gives its last picture again. Valid until the next call, and empty when
    // memory is short.
    Picture Render(ConstRgbView source, const ViewState& view, SubView subView, RemapKernelProc kernel);

private:
    RemapTable m_pPtzTable;
    std::optional<PtzTableParams> m_built;
    RgbImage m_pViewBuf;
    bool m_bRendered = false;  // through the present table
};

}  // namespace orbilens
