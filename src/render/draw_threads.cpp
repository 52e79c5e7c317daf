/*
 * Runs rendering passes on thread A and lends half of a pass to B through one atomic pointer.
 * Handover publishes the half and wakes B, and its destructor either claims the half itself or
 * waits until B has finished it. Both threads share the loop in Serve, which sleeps until work or
 * the stop event comes.
 */
#include "render/draw_threads.h"

#include <iterator>

#include "support/com_scope.h"
#include "support/trace.h"

namespace orbilens {
namespace {

enum : size_t { kThreadA, kThreadB };
constexpr int kWorkEvent = 0;
constexpr int kWorkEventCount = 1;

}  // namespace

bool DrawThreads::Start() {
    return m_hHalfDone && m_DrawThread[kThreadA].Start(&DrawThreadStartA, this, kWorkEventCount, false) &&
           m_DrawThread[kThreadB].Start(&DrawThreadStartB, this, kWorkEventCount, false);
}

void DrawThreads::Stop() {
    for (ZR_Thread& thread : m_DrawThread) thread.Stop(true, true);
}

void DrawThreads::RequestRedraw() {
    m_DrawThread[kThreadA].SetEvents(kWorkEvent);
}

DrawThreads::Handover::Handover(DrawThreads& threads, const std::function<void()>& half)
    : m_threads(threads) {
    // Stored before B is woken, so that B finds it. It points into the stack frame of RunHalves,
    // which the destructor keeps alive until the half is done.
    m_threads.m_pHalf = &half;
    m_threads.m_DrawThread[kThreadB].SetEvents(kWorkEvent);
}

// B may be slow to wake, or stopped. Whoever claims the half first runs it.
DrawThreads::Handover::~Handover() {
    if (!m_threads.RunHalfIfUnclaimed()) WaitForSingleObject(m_threads.m_hHalfDone.get(), INFINITE);
}

bool DrawThreads::RunHalfIfUnclaimed() {
    const auto* const half = m_pHalf.exchange(nullptr);
    if (half) Contain("half of a rendering pass", *half);
    return half != nullptr;
}

DWORD WINAPI DrawThreads::DrawThreadStartA(void* self) {
    auto& threads = *static_cast<DrawThreads*>(self);
    Serve(threads.m_DrawThread[kThreadA], threads.m_renderFrame);
    return 0;
}

DWORD WINAPI DrawThreads::DrawThreadStartB(void* self) {
    auto& threads = *static_cast<DrawThreads*>(self);
    // A late B finds nothing to claim and must not signal: the auto-reset event would stay set and
    // let the next Handover return too early.
    Serve(threads.m_DrawThread[kThreadB], [&threads] {
        if (threads.RunHalfIfUnclaimed()) SetEvent(threads.m_hHalfDone.get());
    });
    return 0;
}

void DrawThreads::Serve(ZR_Thread& thread, const std::function<void()>& step) {
    // The tracking plug-in runs on these threads and may use COM.
    const ComScope com(COINIT_APARTMENTTHREADED);
    // The stop event comes first because the wait reports the lowest index that is signalled, so
    // stopping wins over pending work.
    const HANDLE events[] = {thread.StopEvent(), thread.Event(kWorkEvent)};
    while (WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        // Reset before the step, so that a request arriving during a pass brings another one.
        thread.ResetEvents(kWorkEvent);
        Contain("a draw thread", step);
    }
}

}  // namespace orbilens
