#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "support/handles.h"
#include "support/lock.h"
#include "support/zr_mutex.h"

namespace orbilens {

// One worker thread and what it waits for: a stop event, work events and a timer.
// Every operation may be called on any thread. No handle is closed while the worker runs.
class ZR_Thread {
public:
    static constexpr int kAllEvents = -1;

    ZR_Thread() = default;
    ZR_Thread(const ZR_Thread&) = delete;
    virtual ~ZR_Thread() { Close(); }

    // Provides at least `events` manual-reset work events, and a timer if asked, none of them signalled.
    // Then runs `routine` on a new thread, unless the last one still runs. Returns whether a thread runs.
    bool Start(LPTHREAD_START_ROUTINE routine, void* parameter, int events, bool timer);

    // Sets the stop event. With either flag it waits for the thread's end, else for 250 ms at most.
    // Called by the worker itself, it only sets the event.
    void Stop(bool wait, bool close);

    // Stops the thread, waits for its end and closes all handles.
    void Close();

    // A negative index means every work event. Returns whether the last event could be changed, or
    // `index` when that names none.
    int SetEvents(int index) { return ChangeEvents(index, &SetEvent); }
    int ResetEvents(int index) { return ChangeEvents(index, &ResetEvent); }

    // Has the timer fire once, that long from now, in place of any earlier setting.
    bool SetTimerMs(int milliseconds) { return SetTimerMs64(milliseconds); }
    bool SetTimerMs64(int64_t milliseconds) { return SetTimer100ns(milliseconds * 10'000); }
    bool SetTimer100ns(int64_t interval);

    // A mutex for the owner and the worker to share. Close takes it as well.
    bool Lock() { return m_mutex.Lock(); }
    bool Unlock() { return m_mutex.Unlock(); }

    // For the routine to wait on. Null when there is no such thing.
    HANDLE StopEvent() const;
    HANDLE Timer() const;
    HANDLE Event(int index) const;

    // Gives later threads a stack of that size, unless `key` is switched off in the debug settings.
    void LoadStackSize(std::string_view key, int kilobytes);

    // A thread's body for a derived class: Run, with COM and the AVI library ready.
    DWORD ThreadMain();

protected:
    virtual void Run() {}

private:
    struct Handles {
        std::shared_ptr<void> thread;  // shared with those who wait for it, outside the lock
        UniqueHandle stopEvent;
        UniqueHandle timer;
        std::vector<UniqueHandle> events;

        bool IsRunning() const;
        bool Prepare(int eventCount, bool needsTimer);
    };

    void SignalAndWait(DWORD timeoutMs);
    int ChangeEvents(int index, BOOL(WINAPI* change)(HANDLE));

    ZR_Mutex m_mutex;
    // Apart from m_mutex, so that signalling never waits for whoever holds that.
    mutable Guarded<Handles> m_handles;
    std::atomic<int> m_nStackKB = 0;  // 0 for the default size
};

}  // namespace orbilens
