#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

#include "support/handles.h"
#include "support/zr_thread.h"

namespace orbilens {

// A viewer's two draw threads. A runs the rendering passes; B takes half of a pass when A asks it to, so
// that both halves of a picture always come from the same frame and the same view state.
class DrawThreads {
public:
    explicit DrawThreads(std::function<void()> renderFrame) : m_renderFrame(std::move(renderFrame)) {}
    ~DrawThreads() { Stop(); }

    bool Start();
    // Waits for a pass that is under way.
    void Stop();

    // Has A run a pass soon. Requests that come before it starts make one pass.
    void RequestRedraw();

    // Runs `first` on this thread and `second` on B, side by side, and returns when both are done.
    // The caller holds m_csViewA, so there is one at a time. `second` must not take a lock that it holds.
    template <typename First, typename Second>
    void RunHalves(First&& first, Second&& second) {
        const std::function<void()> other = std::ref(second);
        const Handover handover(*this, other);
        first();
    }

private:
    // Gives B its half, and does not let the caller leave, not even by an exception, before that is done.
    class Handover {
    public:
        Handover(DrawThreads& threads, const std::function<void()>& half);
        Handover(const Handover&) = delete;
        ~Handover();

    private:
        DrawThreads& m_threads;
    };

    static DWORD WINAPI DrawThreadStartA(void* self);
    static DWORD WINAPI DrawThreadStartB(void* self);
    static void Serve(ZR_Thread& thread, const std::function<void()>& step);
    bool RunHalfIfUnclaimed();

    const std::function<void()> m_renderFrame;
    std::atomic<const std::function<void()>*> m_pHalf = nullptr;
    const UniqueHandle m_hHalfDone{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    ZR_Thread m_DrawThread[2];
};

}  // namespace orbilens
