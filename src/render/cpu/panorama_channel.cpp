/*
 * Keeps one remap table for the panorama and renders the 360 strip or the 180 picture through it.
 * Prepare must succeed for the current view before either render call, because it builds the table
 * and sizes the pictures that they fill. The table is rebuilt when its parameters change, not for
 * each frame.
 */
#include "render/cpu/panorama_channel.h"

#include <algorithm>
#include <cstring>

#include "render/core/image_copy.h"
#include "render/core/remap.h"
#include "render/cpu/cpu_layout.h"
#include "render/cpu/view_tables.h"

namespace orbilens {
namespace {

// Mirrors the conditions under which the builders refuse to build, so that a failed build in
// Prepare can be taken as a lack of memory. The wall's curve table has no least source width.
bool HasPanorama(const ViewState& view) {
    return StripRows(view.m_LensCircle.Lr) > 0 &&
           (view.m_nMountType == Mount::Wall || view.m_nSrcW >= kMinRingSourceWidth);
}

bool BuildPanoramaTable(RemapTable& table, const RingTableParams& params) {
    return params.type == Mount::Wall ? BuildCurveTable(table, params.source, params.lens, params.outputWidth)
                                      : BuildRingUnwrapTable(table, params);
}

}  // namespace

bool PanoramaChannel::Prepare(const ViewState& view) {
    if (!HasPanorama(view)) return true;

    const RingTableParams params = PanoramaTableFor(view);
    if (m_built != params) {
        // Reset first, so that a failed build leaves no record and the next call tries again.
        m_built.reset();
        if (!BuildPanoramaTable(m_pRingTable, params)) return false;
        m_built = params;
    }
    if (view.m_nModeCode == ViewMode::Panorama360) return m_pPanoOut2.Resize(StripSize(view));
    return m_pPanoOut.Resize({params.outputWidth, StripRows(params.lens.Lr)}) &&
           m_pPanoOut2.Resize(Dual180Size(view));
}

RgbView PanoramaChannel::RenderStrip(ConstRgbView source, const ViewState& view, RemapKernelProc kernel) {
    if (!HasPanorama(view)) return {};
    const RgbView strip = m_pPanoOut2.View();

    // The table ends a few rows short of the strip. Under a ceiling it runs upwards, else downwards.
    const int radius = view.m_LensCircle.Lr;
    // With radius 400, a wall skips 100 of its 397 table rows and fills 297 of the strip's 300;
    // the other mounts fill 397 of 400. Either way 3 rows stay blank.
    const int firstRow = view.m_nMountType == Mount::Wall ? radius / 4 : 0;
    const int rows = std::clamp(StripRows(radius) - firstRow, 0, strip.height);
    const int blankRows = strip.height - rows;
    const bool downwards = view.m_nMountType != Mount::Ceiling;

    RemapTableRowsDispatch(m_pRingTable, firstRow, source, strip.Rows(downwards ? blankRows : 0, rows),
                           {kernel, view.m_bBestQuality, downwards});
    // Cleared on each call, since the buffer is reused and the caller may have drawn into it.
    const RgbView blank = strip.Rows(downwards ? 0 : rows, blankRows);
    std::memset(blank.pixels, 0, blank.Bytes());
    return strip;
}

ConstRgbView PanoramaChannel::Remap180Panorama(ConstRgbView source, const ViewState& view,
                                               RemapKernelProc kernel) {
    if (!HasPanorama(view)) return {};
    // Unwraps the whole panorama into m_pPanoOut first; CopyRowStripes then arranges its rows in
    // the finished picture.
    RemapTableRowsDispatch(m_pRingTable, 0, source, m_pPanoOut.View(), {kernel, view.m_bBestQuality});
    CopyRowStripes(
        m_pPanoOut.View(), m_pPanoOut2.View(),
        {.lensRadius = view.m_LensCircle.Lr, .mount = view.m_nMountType, .tallWall = view.m_bWall180});
    return m_pPanoOut2.View();
}

}  // namespace orbilens
