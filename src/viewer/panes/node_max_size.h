// What the host has been asked to send of each camera for its panes.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include <orbilens/commands.h>

#include "render/core/geometry.h"

namespace orbilens {

// The largest drawing of each camera's panes since it was last cleared: the widest, g_nNodeMaxWidth, and the
// height that came with it, g_nNodeMaxHeight. For any thread, also under a leaf lock.
class NodeMaxSize {
public:
    // Returns whether the drawing is wider than any before it, and then keeps its size.
    bool Grow(int nCam, Size drawing);
    Size Get(int nCam) const;
    // Has the next drawing asked for again, even if it is smaller.
    void Clear(int nCam);

private:
    // The width in the upper half, so that the two change as one.
    std::array<std::atomic<uint64_t>, FE_MAX_CAMERAS> m_sizes{};
};

extern NodeMaxSize g_nodeMaxSize;

}  // namespace orbilens
