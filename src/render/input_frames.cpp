#include "render/input_frames.h"

#include <utility>

#include "render/core/image_copy.h"

namespace orbilens {

bool Frame::Reserve(Size size, PixelFormat format) {
    const size_t bytesPerPixel = format == PixelFormat::Rgb24 ? 3 : 2;
    return IsValidImageSize(size) &&
           m_pixels.Reserve(static_cast<size_t>(size.width) * size.height * bytesPerPixel);
}

bool Frame::CopyFrom(const HostFrame& source, uint32_t serial) {
    if (!Reserve(source.size, source.format)) return false;
    m_size = source.size;
    m_format = source.format;
    m_bBottomUp = source.bottomUp;
    m_nSerial = serial;
    if (m_format == PixelFormat::Rgb24) {
        CopyImageFlip(source.Rgb(), RgbView{m_pixels.Data(), m_size.width, m_size.height}, m_bBottomUp);
    } else {
        CopyImageFlip(source.Yuy2(), Yuy2View{m_pixels.Data(), m_size.width, m_size.height}, m_bBottomUp);
    }
    return true;
}

bool InputFrames::Prepare(Size size, PixelFormat format) {
    Release();
    Slots slots;
    for (auto& slot : slots) {
        slot = std::make_shared<Frame>();
        if (!slot->Reserve(size, format)) return false;
    }
    const Lock lock(m_cs);
    m_slots = std::move(slots);
    m_bPrepared = true;
    return true;
}

bool InputFrames::IsPrepared() const {
    const Lock lock(m_cs);
    return m_bPrepared;
}

bool InputFrames::Store(const HostFrame& frame) {
    auto idle = TakeIdleFrame();
    if (!idle || !idle->CopyFrom(frame, ++m_nLastSerial)) return false;
    const Lock lock(m_cs);
    m_pFrame = std::move(idle);
    return true;
}

std::shared_ptr<const Frame> InputFrames::Latest() const {
    const Lock lock(m_cs);
    return m_pFrame;
}

void InputFrames::Release() {
    // Freed at the end, outside the lock.
    Slots slots;
    std::shared_ptr<Frame> newest;

    const Lock lock(m_cs);
    slots.swap(m_slots);
    newest.swap(m_pFrame);
    m_bPrepared = false;
}

// Readers get a frame only through m_pFrame and only under the lock, so one that nothing but its slot
// refers to stays unread until it is stored.
std::shared_ptr<Frame> InputFrames::TakeIdleFrame() {
    const Lock lock(m_cs);
    for (auto& slot : m_slots) {
        if (!slot) slot = std::make_shared<Frame>();
        if (slot.use_count() == 1) return slot;
    }
    // Two readers hold two old frames. The newest can still give way, unless it is being read as well.
    return m_pFrame.use_count() == 2 ? std::exchange(m_pFrame, nullptr) : nullptr;
}

}  // namespace orbilens
