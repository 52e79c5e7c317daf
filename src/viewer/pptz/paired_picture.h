#pragma once

#include <atomic>

#include "render/input_frames.h"
#include "render/pixel_tools.h"
#include "render/present/dib_painter.h"

namespace orbilens {

// The newest frame of the motorised camera that a fisheye camera is paired with. It goes into the fisheye
// camera's panes on the caller's thread, at its own pace. For any thread but a draw thread.
class PairedPicture {
public:
    explicit PairedPicture(int nCam) : m_nCam(nCam) {}

    // Takes a copy of a YUY2 frame, and shows it.
    void Relay(const HostFrame& frame);
    void ShowAgain();
    void Release();
    // Whether a frame has come since the last release. For any thread.
    bool HasFrame() const { return m_bHasFrame; }

    // What a pane of that size shows, bottom row first and no larger than the frame; empty before the first.
    // The pixels stay as they are until the next call.
    RgbView TakeSnapshot(Size pane);

private:
    void BlitToNodeWindows();

    const int m_nCam;

    // Guarded by g_csVideoRelay.
    ColorConverter m_pColor;
    RgbImage m_pPptzRgb;
    RowOrder m_order = RowOrder::TopDown;
    DibPainter m_hDrawDib;
    RgbImage m_pSnapBuffer;
    std::atomic<bool> m_bHasFrame = false;
};

}  // namespace orbilens
