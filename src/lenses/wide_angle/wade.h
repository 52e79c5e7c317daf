#pragma once

#include <array>

#include "lenses/wide_angle/fov_settings.h"
#include "lenses/wide_angle/slice_workers.h"
#include "render/core/remap.h"
#include "render/pixel_tools.h"
#include "support/handles.h"
#include "support/lock.h"
#include "viewer/host_link.h"

namespace orbilens {

// Straightens the frames of one wide-angle camera. It has no window: the host takes each frame back.
// Every operation may be called on any thread.
class WADE {
public:
    explicit WADE(int nCam) : m_host(nCam) {}

    HostLink& Host() { return m_host; }

    // Both fill `out`, which has the frame's size and may be the frame itself, unless memory is short.
    // With `standStill` a stream that is under way repeats its last picture.
    bool Dewarp(ConstYuy2View frame, Yuy2View out, SliceWorkers& workers, bool standStill);
    bool Dewarp(ConstRgbView frame, RgbView out);

    // These take effect with the next frame.
    void SetFov(int fov);
    void Recalibrate();

    bool HasFrames() const;
    FovSettings Settings() const { return {m_host.Ini(), m_host.Camera()}; }

    // Keeps a frame for the field-of-view dialog, for a host that does not stream the camera through here.
    void StoreStill(ConstYuy2View frame);
    void WaitForStill(DWORD milliseconds) const { WaitForSingleObject(m_hStillStored.get(), milliseconds); }

    // A copy of the stream's last frame, else of the stored one; empty when there is neither.
    RgbImage LastPicture() const;

private:
    bool IsStreaming(Size size, PixelFormat format) const;
    bool Prepare(Size size, PixelFormat format);
    bool StartStream(Size size, PixelFormat format);
    void DewarpSlice(Slice slice, Yuy2View out);

    HostLink m_host;
    const ColorConverter m_pColor;
    const RemapKernelProc m_pfnRemap = PickRemapKernel();
    const UniqueHandle m_hStillStored{CreateEventW(nullptr, TRUE, FALSE, nullptr)};

    mutable CriticalSection m_csLock{LockRank::View};  // guards all below
    PixelFormat m_nMode = PixelFormat::Yuy2;
    RgbImage m_pSource;  // empty until the first frame
    RemapTable m_pTable;
    std::array<RgbImage, kSliceCount> m_pDewarped;  // a few rows for each slice
    Yuy2Image m_pWork;                              // the stored frame
    int m_nFov = kDefaultFov;
    int m_nAppliedFov = 0;  // of the table
    bool m_bReload = false;
};

}  // namespace orbilens
