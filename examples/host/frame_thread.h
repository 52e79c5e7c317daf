#pragma once

#include <windows.h>

#include <atomic>
#include <future>

#include "camera.h"

namespace host {

// Delivers a frame to every camera at each tick. The list of cameras must not change meanwhile.
class FrameThread {
public:
    // If a source fails, the thread asks the window to close.
    FrameThread(Cameras& cameras, HWND window);
    ~FrameThread() { m_stopping = true; }

    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }

    // Waits for the thread to end, and throws what it failed with.
    void Stop();

private:
    void Run(Cameras& cameras, HWND window);

    std::atomic<bool> m_paused = false;
    std::atomic<bool> m_stopping = false;
    std::future<void> m_result;  // its destructor waits for the thread, so it comes last
};

}  // namespace host
