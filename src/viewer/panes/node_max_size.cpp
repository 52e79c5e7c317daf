/*
 * Holds width and height in one atomic value, so no reader sees the width of one drawing with the
 * height of another. For a camera number out of range Grow reports false, Get an empty size, and
 * Clear does nothing.
 */
#include "viewer/panes/node_max_size.h"

namespace orbilens {
namespace {

constexpr bool IsCamera(int nCam) {
    return nCam >= 0 && nCam < FE_MAX_CAMERAS;
}

constexpr uint64_t Pack(Size size) {
    return static_cast<uint64_t>(static_cast<uint32_t>(size.width)) << 32 |
           static_cast<uint32_t>(size.height);
}

constexpr Size Unpack(uint64_t packed) {
    return {static_cast<int>(static_cast<uint32_t>(packed >> 32)),
            static_cast<int>(static_cast<uint32_t>(packed))};
}

}  // namespace

NodeMaxSize g_nodeMaxSize;

bool NodeMaxSize::Grow(int nCam, Size drawing) {
    if (!IsCamera(nCam)) return false;
    std::atomic<uint64_t>& recorded = m_sizes[static_cast<size_t>(nCam)];
    uint64_t before = recorded.load();
    // A failed exchange reloads `before`, so the width is compared again with what another thread
    // has just stored. The height is not compared: 800 x 300 replaces 640 x 480.
    do {
        if (drawing.width <= Unpack(before).width) return false;
    } while (!recorded.compare_exchange_weak(before, Pack(drawing)));
    return true;
}

Size NodeMaxSize::Get(int nCam) const {
    return IsCamera(nCam) ? Unpack(m_sizes[static_cast<size_t>(nCam)].load()) : Size{};
}

void NodeMaxSize::Clear(int nCam) {
    if (IsCamera(nCam)) m_sizes[static_cast<size_t>(nCam)] = 0;
}

}  // namespace orbilens
