/*
 * Straightens frames by way of an RGB24 source image that is kept between frames: a frame is
 * converted or copied into it, a remap table draws the output from it, and YUY2 output is
 * converted back a few rows at a time. Prepare runs before a new frame is taken in, since it sizes
 * the source image and builds the table. Each public operation defined here holds the one lock
 * from start to end, so a setting changed on another thread falls between two frames, and the
 * private methods rely on their caller holding it.
 */
#include "lenses/wide_angle/wade.h"

#include <algorithm>
#include <utility>

#include "render/core/image_copy.h"
#include "render/core/perspective_table.h"
#include "support/trace.h"

namespace orbilens {
namespace {

// So few rows are still in the processor's cache when they are converted back.
constexpr int kRowsAtOnce = 8;

}  // namespace

bool WADE::Dewarp(ConstYuy2View frame, Yuy2View out, SliceWorkers& workers, bool standStill) {
    const Lock lock(m_csLock);
    // A repeat skips Prepare as well, so a field of view set in the meantime waits for the next
    // frame that is not a repeat.
    if (!standStill || !IsStreaming(frame.Extent(), PixelFormat::Yuy2)) {
        if (!Prepare(frame.Extent(), PixelFormat::Yuy2)) return false;
        // A slice of the output draws on rows of other slices, so the whole frame is converted first.
        workers.Run(frame.height, [&](Slice slice) {
            m_pColor.YUY2ToRGB24(frame.Rows(slice.firstRow, slice.rows),
                                 m_pSource.View().Rows(slice.firstRow, slice.rows));
        });
    }
    workers.Run(frame.height, [&](Slice slice) { DewarpSlice(slice, out); });
    return true;
}

bool WADE::Dewarp(ConstRgbView frame, RgbView out) {
    const Lock lock(m_csLock);
    return Prepare(frame.Extent(), PixelFormat::Rgb24) && CopyImageFlip(frame, m_pSource.View(), false) &&
           RemapTableDispatch(m_pTable, m_pSource.View(), out, {m_pfnRemap});
}

void WADE::SetFov(int fov) {
    const Lock lock(m_csLock);
    m_nFov = fov;
    m_bReload = true;
    Settings().SaveFov(fov);
}

void WADE::Recalibrate() {
    const Lock lock(m_csLock);
    m_bReload = true;
}

bool WADE::HasFrames() const {
    const Lock lock(m_csLock);
    return !m_pSource.IsEmpty();
}

void WADE::StoreStill(ConstYuy2View frame) {
    const Lock lock(m_csLock);
    if (m_pWork.Resize(frame.Extent()) && CopyImageFlip(frame, m_pWork.View(), false)) {
        // The event is manual-reset and stays set, so after the first stored frame later waits
        // return at once.
        SetEvent(m_hStillStored.get());
    }
}

RgbImage WADE::LastPicture() const {
    const Lock lock(m_csLock);
    RgbImage picture;
    if (!m_pSource.IsEmpty()) {
        if (picture.Resize(m_pSource.Extent())) CopyImageFlip(m_pSource.View(), picture.View(), false);
    } else if (picture.Resize(m_pWork.Extent())) {
        m_pColor.YUY2ToRGB24(m_pWork.View(), picture.View());
    }
    return picture;
}

bool WADE::IsStreaming(Size size, PixelFormat format) const {
    return m_pSource.Extent() == size && m_nMode == format;
}

// Has the buffers and the table suit this frame and the field of view.
bool WADE::Prepare(Size size, PixelFormat format) {
    // Asked before StartStream, which changes the answer. A first frame needs a new table even if
    // the field of view is the same, because the table also depends on the size.
    const bool isFirst = !IsStreaming(size, format);
    bool ready = !isFirst || StartStream(size, format);
    if (ready && (isFirst || m_nFov != m_nAppliedFov)) {
        ready = BuildPerspectiveTable(m_pTable, PerspectiveTableParams::For(size, m_nFov));
        m_nAppliedFov = m_nFov;
    }
    if (!ready) {
        // An empty source measures 0 x 0, so IsStreaming turns false and the next frame starts the
        // stream afresh.
        m_pSource.Release();
        m_pTable.Release();
    } else if (std::exchange(m_bReload, false) && format == PixelFormat::Yuy2) {
        Trace("Zorim_WideAngle_ReCalibration_FOV=%d_nCam=%d", 2 * m_nFov, m_host.Camera());
        Trace("Zorim_WideAngle_ReCalibration_FOV_OK_nCam=%d", m_host.Camera());
    }
    return ready;
}

bool WADE::StartStream(Size size, PixelFormat format) {
    Trace("Zorim__nWidth=%d__nH=%d__nCam=%d", size.width, size.height, m_host.Camera());
    if (format == PixelFormat::Rgb24) Trace("Zorim_Open_WALD_NULL_cam=%d", m_host.Camera());
    m_nMode = format;
    m_nFov = Settings().ForFirstFrame(format);
    const auto makeRoom = [&](RgbImage& rows) { return rows.Resize({size.width, kRowsAtOnce}); };
    return m_pSource.Resize(size) && std::ranges::all_of(m_pDewarped, makeRoom);
}

void WADE::DewarpSlice(Slice slice, Yuy2View out) {
    const int end = slice.firstRow + slice.rows;
    for (int row = slice.firstRow; row < end; row += kRowsAtOnce) {
        // Each slice works in its own rows, so slices do not overwrite each other. A slice of 20
        // rows goes in bands of 8, 8 and 4.
        const RgbView dewarped = m_pDewarped[slice.index].View().Rows(0, std::min(kRowsAtOnce, end - row));
        RemapTableRowsDispatch(m_pTable, row, m_pSource.View(), dewarped, {m_pfnRemap});
        m_pColor.RGB24ToYUY2(dewarped, out.Rows(row, dewarped.height));
    }
}

}  // namespace orbilens
