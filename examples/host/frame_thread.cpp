/*
 * Hands every camera a frame per tick on a separate thread until told to stop; an exception ends
 * the loop, and the future keeps it for Stop to rethrow.
 */
#include "frame_thread.h"

#include <algorithm>
#include <thread>

namespace host {

FrameThread::FrameThread(Cameras& cameras, HWND window)
    : m_result(std::async(std::launch::async, &FrameThread::Run, this, std::ref(cameras), window)) {}

void FrameThread::Stop() {
    m_stopping = true;
    m_result.get();
}

void FrameThread::Run(Cameras& cameras, HWND window) try {
    using Clock = std::chrono::steady_clock;
    constexpr auto kPeriod = std::chrono::duration_cast<Clock::duration>(Ticks(1));
    Clock::time_point due = Clock::now();
    int64_t tick = 0;
    while (!m_stopping) {
        if (!m_paused) {
            for (Camera& camera : cameras) camera.DeliverFrame(tick);
            // Stands still during a pause, so the sources resume at the next tick.
            ++tick;
        }
        // Time that was lost is not made up for with a burst of frames.
        due = std::max(due + kPeriod, Clock::now());
        std::this_thread::sleep_until(due);
    }
} catch (...) {
    // Posting does not wait for the window's thread, which may itself be waiting in Stop.
    PostMessageW(window, WM_CLOSE, 0, 0);
    throw;
}

}  // namespace host
