// Raw YUY2 frames from standard input. When they end, the last one stays.
#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <span>
#include <stdexcept>
#include <thread>

#include "sources/frame_source.h"
#include "text.h"

namespace host {
namespace {

using Bytes = std::vector<uint8_t>;

// Hands one frame at a time from the reader to the frame thread.
struct Mailbox {
    std::mutex mutex;
    std::condition_variable emptied;
    Bytes frame;
    bool full = false;
    bool ended = false;
};

// Returns how many bytes came, which is fewer than asked for only at the end of the input.
size_t ReadStdin(std::span<uint8_t> bytes) {
    size_t total = 0;
    DWORD count = 0;
    while (total < bytes.size() &&
           ReadFile(GetStdHandle(STD_INPUT_HANDLE), &bytes[total], static_cast<DWORD>(bytes.size() - total),
                    &count, nullptr) &&
           count > 0) {
        total += count;
    }
    return total;
}

void ReadFrames(std::shared_ptr<Mailbox> mailbox, Bytes frame) {
    size_t count = 0;
    while ((count = ReadStdin(frame)) == frame.size()) {
        std::unique_lock lock(mailbox->mutex);
        mailbox->emptied.wait(lock, [&] { return !mailbox->full; });
        mailbox->frame.swap(frame);
        mailbox->full = true;
    }
    if (count > 0) PrintLine("Standard input ended within a frame. Is --size right?");
    const std::lock_guard lock(mailbox->mutex);
    mailbox->ended = true;
}

class StdinSource : public FrameSource {
public:
    explicit StdinSource(Size size) : m_size(size), m_frame(size_t{2} * size.width * size.height) {
        m_mailbox->frame = m_frame;
        // A read from a pipe cannot be relied on to be cancelled, so the reader is left to end with the
        // process. It shares nothing but the mailbox.
        std::thread(ReadFrames, m_mailbox, m_frame).detach();
    }

    std::string Name() const override { return "Stdin"; }
    Size FrameSize() const override { return m_size; }

    Frame FrameAt(int64_t tick, int) override {
        if (tick != m_tick) TakeNextFrame();
        m_tick = tick;
        return {m_hasFrame ? m_frame.data() : nullptr, m_size, FE_FMT_YUV};
    }

private:
    void TakeNextFrame() {
        const std::lock_guard lock(m_mailbox->mutex);
        if (m_mailbox->full) {
            m_frame.swap(m_mailbox->frame);
            m_hasFrame = true;
            m_mailbox->full = false;
            m_mailbox->emptied.notify_one();
        } else if (m_mailbox->ended && !m_hasFrame) {
            throw std::runtime_error("standard input ended before one whole frame");
        }
    }

    const Size m_size;
    const std::shared_ptr<Mailbox> m_mailbox = std::make_shared<Mailbox>();
    Bytes m_frame;
    bool m_hasFrame = false;
    int64_t m_tick = -1;
};

}  // namespace

std::unique_ptr<FrameSource> MakeStdinSource(Size size) {
    return std::make_unique<StdinSource>(size);
}

}  // namespace host
