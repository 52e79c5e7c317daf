/*
 * Draws one steerable view through a remap table that is kept for as long as the parameters
 * derived from the view state stay equal. Render goes through Prepare first, and runs the kernel
 * again only if the last picture cannot stand: the table is new, the last pass through it failed,
 * or the view is not held still.
 */
#include "render/cpu/ptz_channel.h"

#include "render/core/remap.h"
#include "render/cpu/sub_views.h"
#include "render/cpu/view_tables.h"
#include "support/trace.h"

namespace orbilens {

bool PtzChannel::Prepare(const ViewState& view, SubView subView) {
    const PtzTableParams params = PtzTableFor(view, subView);
    if (m_built == params) return true;

    const SubViewTraits& traits = TraitsOf(subView);
    if (traits.mode == ViewMode::Quad) {
        Trace("%s%d", traits.rebuildTrace, params.output.width);
    } else {
        Trace("%s", traits.rebuildTrace);
    }
    // Cleared before the buffer and the table are touched: if either step fails, the next call
    // builds again instead of taking a half-made table for the present one.
    m_built.reset();
    m_bRendered = false;
    if (m_pViewBuf.Resize(params.output) && BuildPtzRemapTable(m_pPtzTable, params)) m_built = params;
    return m_built.has_value();
}

Picture PtzChannel::Render(ConstRgbView source, const ViewState& view, SubView subView,
                           RemapKernelProc kernel) {
    if (!Prepare(view, subView)) return {};
    if (!m_bRendered || !IsHeldStill(view, subView)) {
        // A ceiling table begins with the top of the picture, the others with its bottom.
        m_bRendered = RemapTableDispatch(m_pPtzTable, source, m_pViewBuf.View(),
                                         {kernel, view.m_bBestQuality, view.m_nMountType == Mount::Ceiling});
    }
    return {m_pViewBuf.View(), RowOrder::BottomUp};
}

}  // namespace orbilens
