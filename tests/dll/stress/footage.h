#pragma once

#include <list>

#include "dll/harness/frame.h"
#include "dll/stress/dice.h"
#include "dll/stress/fenced_memory.h"

namespace stress {

// A frame that ends at a page that faults.
struct FencedFrame {
    FencedFrame(harness::Size ofSize, int inFormat);

    size_t Bytes() const;

    const harness::Size size;
    const int format;
    const FencedBytes pixels;
};

// Frames of many sizes in both formats. They never change, so any thread may use them.
class Footage {
public:
    Footage();

    // A camera is set up only by the widest frames that its number has ever had, so that width is fixed.
    static harness::Size MainSize(int camera);

    const FencedFrame& MainStream(int camera, int format) const;
    // One that is no wider than the camera's main stream.
    const FencedFrame& Any(Dice& dice, int camera, int format) const;

private:
    const FencedFrame& Find(harness::Size size, int format) const;

    std::list<FencedFrame> m_frames;
};

}  // namespace stress
