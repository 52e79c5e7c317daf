/*
 * Runs one worker thread and owns the kernel objects it waits on. Start readies the events and the
 * timer, then creates the thread. Stop and Close both signal the stop event and wait through
 * SignalAndWait, and Close afterwards drops the handles. The handles are reached only through
 * m_handles, which is let go before the wait for the thread's end.
 */
#include "support/zr_thread.h"

#include <vfw.h>

#include <algorithm>
#include <utility>

#include "support/com_scope.h"
#include "support/ini_file.h"
#include "support/module.h"
#include "support/named_event.h"
#include "support/trace.h"

namespace orbilens {
namespace {

constexpr DWORD kStopGraceMs = 250;

UniqueHandle NewEvent() {
    return OpenOrCreateEvent(nullptr, true);
}

}  // namespace

// A zero timeout only polls: a thread handle is signalled once the thread has ended, so a timeout
// means that it still runs.
bool ZR_Thread::Handles::IsRunning() const {
    return thread && WaitForSingleObject(thread.get(), 0) == WAIT_TIMEOUT;
}

bool ZR_Thread::Handles::Prepare(int eventCount, bool needsTimer) {
    if (!stopEvent) stopEvent = NewEvent();
    if (!stopEvent) return false;
    ResetEvent(stopEvent.get());

    // Events are added, never replaced: a running worker may be waiting on them.
    for (const UniqueHandle& event : events) ResetEvent(event.get());
    // The list only grows. With two events present, a count of three adds one, and a count of one
    // leaves both.
    while (std::ssize(events) < eventCount) {
        UniqueHandle event = NewEvent();
        if (!event) return false;
        events.push_back(std::move(event));
    }

    if (timer) {
        // Cancelling leaves a timer that has fired signalled; the wait takes that signal.
        CancelWaitableTimer(timer.get());
        WaitForSingleObject(timer.get(), 0);
    } else if (needsTimer) {
        timer.reset(CreateWaitableTimerW(nullptr, FALSE, nullptr));
    }
    return timer || !needsTimer;
}

bool ZR_Thread::Start(LPTHREAD_START_ROUTINE routine, void* parameter, int events, bool timer) {
    const auto handles = m_handles.Edit();
    // Comes before the running check, so that a repeated Start can still add events for a live
    // worker. The new routine and parameter are then ignored.
    if (!handles->Prepare(events, timer)) return false;
    if (handles->IsRunning()) return true;

    // Zero makes CreateThread use the default size; 256 KB becomes 262144 bytes, which are
    // reserved, not committed.
    const SIZE_T stackBytes =
        g_nOSVersion > kLastLegacyOSVersion ? static_cast<SIZE_T>(m_nStackKB) * 1024 : 0;
    handles->thread = UniqueHandle(
        CreateThread(nullptr, stackBytes, routine, parameter, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    return handles->thread != nullptr;
}

void ZR_Thread::Stop(bool wait, bool close) {
    if (close) return Close();
    SignalAndWait(wait ? INFINITE : kStopGraceMs);
}

void ZR_Thread::Close() {
    SignalAndWait(INFINITE);
    // Taken only after the wait, since a worker that needs this mutex to finish could otherwise
    // never end.
    Lock();
    // The thread may still run here: the worker itself may have called, in which case nothing was
    // waited for, or another thread may have started a new one.
    if (const auto handles = m_handles.Edit(); !handles->IsRunning()) *handles = {};
    Unlock();
}

void ZR_Thread::SignalAndWait(DWORD timeoutMs) {
    std::shared_ptr<void> thread;
    {
        const auto handles = m_handles.Edit();
        if (handles->stopEvent) SetEvent(handles->stopEvent.get());
        // This copy keeps the thread handle open during the wait, even if the set is cleared
        // meanwhile.
        thread = handles->thread;
    }
    // A thread that waited for its own end would hang forever.
    if (thread && GetThreadId(thread.get()) != GetCurrentThreadId())
        WaitForSingleObject(thread.get(), timeoutMs);
}

int ZR_Thread::ChangeEvents(int index, BOOL(WINAPI* change)(HANDLE)) {
    const auto handles = m_handles.Edit();
    // An index that matches no event comes back as it was: 5 when there are three events, or -1
    // when there are none.
    int result = index;
    for (int i = 0; i < std::ssize(handles->events); ++i) {
        if (index < 0 || index == i) result = change(handles->events[i].get());
    }
    return result;
}

// 40 ms arrives as 400000 and gives a due time of -400000. An interval of zero or less gives 0,
// which fires at once. The zero period makes it a single shot.
bool ZR_Thread::SetTimer100ns(int64_t interval) {
    const LARGE_INTEGER dueTime{.QuadPart = -std::max<int64_t>(interval, 0)};  // negative means from now
    const auto handles = m_handles.Edit();
    return handles->timer && SetWaitableTimer(handles->timer.get(), &dueTime, 0, nullptr, nullptr, FALSE);
}

HANDLE ZR_Thread::StopEvent() const {
    return m_handles.Edit()->stopEvent.get();
}

HANDLE ZR_Thread::Timer() const {
    return m_handles.Edit()->timer.get();
}

HANDLE ZR_Thread::Event(int index) const {
    const auto handles = m_handles.Edit();
    return index >= 0 && index < std::ssize(handles->events) ? handles->events[index].get() : nullptr;
}

void ZR_Thread::LoadStackSize(std::string_view key, int kilobytes) {
    const IniSection switches(g_strWinDir + L"ZanDebug61.ini", "Stack");
    const int enabled = switches.GetInt(key, -1);
    // A negative value stands for a missing key. It is written as 1, so that the switch can be
    // found in the file, and the size still applies; only 0 turns it off.
    if (enabled < 0) switches.SetInt(key, 1);
    m_nStackKB = enabled ? kilobytes : 0;
}

DWORD ZR_Thread::ThreadMain() {
    // Declared first and so destroyed last: the AVI library is let go while COM is still up.
    const ComScope com(COINIT_APARTMENTTHREADED);
    AVIFileInit();
    Contain("a worker thread", [this] { Run(); });
    AVIFileExit();
    return 0;
}

}  // namespace orbilens
