#pragma once

#include "render/input_frames.h"

namespace orbilens {

// How many milliseconds after the last accepted frame the next one is taken. It is less than a frame's
// period, since frames arrive with jitter; at the full rate it lets every YUY2 frame through.
constexpr int FrameMarginMs(PixelFormat format, int fps, bool remoteRenderer) {
    if (format == PixelFormat::Rgb24) return static_cast<int>(1000.0 / fps - 20.0);
    return remoteRenderer ? 13 : 1000 / fps - 38;
}

}  // namespace orbilens
