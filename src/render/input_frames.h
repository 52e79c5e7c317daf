#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "render/core/image.h"
#include "support/lock.h"

namespace orbilens {

enum class PixelFormat { Yuy2, Rgb24 };

// A frame in the host's memory, valid during the host's call only.
struct HostFrame {
    const uint8_t* pixels = nullptr;
    Size size;
    PixelFormat format = PixelFormat::Yuy2;
    bool bottomUp = false;

    ConstYuy2View Yuy2() const { return {pixels, size.width, size.height}; }
    ConstRgbView Rgb() const { return {pixels, size.width, size.height}; }
};

// Frames narrower or lower than this are not dewarped.
constexpr int kMinDewarpSide = 200;
constexpr bool IsSmallFrame(Size size) {
    return size.width < kMinDewarpSide || size.height < kMinDewarpSide;
}

// A viewer's own copy of a frame, top row first whichever way it came. It never changes while anyone
// holds it.
class Frame {
public:
    Size Extent() const { return m_size; }
    PixelFormat Format() const { return m_format; }
    bool CameBottomUp() const { return m_bBottomUp; }
    uint32_t Serial() const { return m_nSerial; }  // differs from that of the viewer's previous frame

    // The pixels, in the form that Format names.
    ConstYuy2View Yuy2() const { return {m_pixels.Data(), m_size.width, m_size.height}; }
    ConstRgbView Rgb() const { return {m_pixels.Data(), m_size.width, m_size.height}; }

private:
    friend class InputFrames;
    bool Reserve(Size size, PixelFormat format);
    bool CopyFrom(const HostFrame& source, uint32_t serial);

    Buffer m_pixels;
    Size m_size;
    PixelFormat m_format = PixelFormat::Yuy2;
    bool m_bBottomUp = false;
    uint32_t m_nSerial = 0;
};

// The hand-over between the host's frame thread and those who draw. Of its three frames one is being
// drawn, one is the newest and one is being filled, so neither side ever waits for the other's work.
// Only one thread at a time prepares or stores; anyone may read or release.
class InputFrames {
public:
    // Sets memory aside for frames of this kind, so that storing them does not allocate.
    bool Prepare(Size size, PixelFormat format);
    bool IsPrepared() const;

    // Copies the frame and makes it the newest.
    bool Store(const HostFrame& frame);

    // The newest frame, or null.
    std::shared_ptr<const Frame> Latest() const;

    // Lets go of all frames. Those that somebody still holds go when they are given back.
    void Release();

private:
    using Slots = std::array<std::shared_ptr<Frame>, 3>;
    std::shared_ptr<Frame> TakeIdleFrame();

    mutable CriticalSection m_cs{LockRank::Leaf};
    Slots m_slots;
    std::shared_ptr<Frame> m_pFrame;  // the newest
    bool m_bPrepared = false;
    uint32_t m_nLastSerial = 0;
};

}  // namespace orbilens
