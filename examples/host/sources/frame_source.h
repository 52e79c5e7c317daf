// Where the frames come from. A real host has its video decoders here.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "options.h"
#include "picture.h"

namespace host {

// The time from one frame to the next.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 30>>;

// The top row comes first.
struct Frame {
    uint8_t* pixels = nullptr;  // null while there is nothing to show
    Size size;
    int format = FE_FMT_YUV;
};

class FrameSource {
public:
    virtual ~FrameSource() = default;

    // A few letters and digits that tell this source from others.
    virtual std::string Name() const = 0;

    virtual Size FrameSize() const = 0;

    // The frame for a camera, valid until the next call. It never waits, and throws if the source has failed.
    virtual Frame FrameAt(int64_t tick, int camera) = 0;
};

std::unique_ptr<FrameSource> MakeRoomSource(int kind, int mount, Size size);
std::unique_ptr<FrameSource> MakePictureSource(const std::string& path);
std::unique_ptr<FrameSource> MakeStdinSource(Size size);

// The one that the options ask for.
std::unique_ptr<FrameSource> MakeSource(const Options& options);

}  // namespace host
