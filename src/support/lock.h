// The library's locks. Two rules keep them free of deadlocks:
//
//  1. They are taken in the order of LockRank. A breach is traced, and fails the tests.
//  2. Who holds one waits for no window thread and runs no code of the host. What might do either is
//     handed to AfterLocks.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace orbilens {

// Outermost first. A thread may take a lock that it holds again, but no second lock of the same rank.
enum class LockRank {
    PartnerSend,     // a partner's m_csSend, taken with no other lock held
    SettingFrame,    // the settings dialog's m_csLock
    VideoInput,      // g_csVideoInput
    VideoRelay,      // g_csVideoRelay
    Wide,            // m_csWide
    Cameras,         // m_csCams
    PartnerStart,    // g_csPartnerStart
    View,            // a viewer's m_csViewA or m_csLock: one rendering pass
    Track,           // a viewer's m_csTrack
    TrackPlugin,     // g_csTrackPlugin
    Gpu,             // g_hGpuMutex
    Panes,           // a node pane while it is drawn into, or the pixels of a picture-in-picture
    PartnerPublish,  // a viewer's m_csPublish
    Leaf,            // plain values: nothing is called that could lock, wait or take long
};

class CriticalSection {
public:
    explicit CriticalSection(LockRank rank) : m_rank(rank) { InitializeCriticalSection(&m_section); }
    CriticalSection(const CriticalSection&) = delete;
    ~CriticalSection() { DeleteCriticalSection(&m_section); }

    // Runs `task` under the lock if nobody else holds it, and else not at all.
    void RunIfFree(const std::function<void()>& task);

private:
    friend class Lock;
    CRITICAL_SECTION m_section;
    const LockRank m_rank;
};

// Holds a critical section for one scope.
class Lock {
public:
    [[nodiscard]] explicit Lock(CriticalSection& section);
    Lock(const Lock&) = delete;
    ~Lock();

private:
    friend void AfterLocks(std::function<void()> task);

    CriticalSection& m_section;
    Lock* const m_pOuter;                           // the thread's previous lock
    std::vector<std::function<void()>> m_deferred;  // of the outermost lock only
};

// Runs `task` on this thread as soon as it holds no lock: at once, or when it lets go of the last one.
void AfterLocks(std::function<void()> task);

// Whether this thread holds a lock.
bool HoldsAnyLock();

// A value that several threads share.
//
//     const ViewState now = state.Get();   // a consistent copy, to work with at leisure
//     state.Edit()->m_bPause = true;       // one change
//     const auto view = state.Edit();      // several changes, as one, until the end of the scope
template <typename Value>
class Guarded {
public:
    class Access {
    public:
        explicit Access(Guarded& owner) : m_lock(owner.m_section), m_value(owner.m_value) {}
        Value* operator->() const { return &m_value; }
        Value& operator*() const { return m_value; }

    private:
        Lock m_lock;
        Value& m_value;
    };

    Value Get() const {
        const Lock lock(m_section);
        return m_value;
    }
    [[nodiscard]] Access Edit() { return Access(*this); }

private:
    mutable CriticalSection m_section{LockRank::Leaf};
    Value m_value{};
};

}  // namespace orbilens
