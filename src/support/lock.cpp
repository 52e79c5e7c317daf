#include "support/lock.h"

#include <utility>

#include "support/trace.h"

namespace orbilens {
namespace {

// Each thread's locks form a chain on its stack; this slot points at the innermost. It is not a
// thread_local, whose emulation would leave memory behind in every host thread when the DLL is unloaded.
class InnermostLock {
public:
    InnermostLock() = default;
    InnermostLock(const InnermostLock&) = delete;
    ~InnermostLock() { TlsFree(m_slot); }

    Lock* Get() const { return static_cast<Lock*>(TlsGetValue(m_slot)); }
    void Set(Lock* lock) const { TlsSetValue(m_slot, lock); }

private:
    const DWORD m_slot = TlsAlloc();
};

// Made before, and destroyed after, every other global: they may lock.
[[gnu::init_priority(101)]] const InnermostLock g_innermost;

}  // namespace

Lock::Lock(CriticalSection& section) : m_section(section), m_pOuter(g_innermost.Get()) {
    const Lock* blocker = nullptr;
    for (const Lock* held = m_pOuter; held; held = held->m_pOuter) {
        if (&held->m_section == &section) {
            blocker = nullptr;
            break;
        }
        if (held->m_section.m_rank >= section.m_rank) blocker = held;
    }
    if (blocker) {
        Trace("Zorim_LockOrder: rank %d taken inside rank %d", static_cast<int>(section.m_rank),
              static_cast<int>(blocker->m_section.m_rank));
    }
    EnterCriticalSection(&section.m_section);
    g_innermost.Set(this);
}

Lock::~Lock() {
    g_innermost.Set(m_pOuter);
    LeaveCriticalSection(&m_section.m_section);
    for (const auto& task : m_deferred) Contain("a deferred task", task);
}

void CriticalSection::RunIfFree(const std::function<void()>& task) {
    if (!TryEnterCriticalSection(&m_section)) return;
    const Lock lock(*this);
    LeaveCriticalSection(&m_section);
    task();
}

bool HoldsAnyLock() {
    return g_innermost.Get() != nullptr;
}

void AfterLocks(std::function<void()> task) {
    Lock* outermost = g_innermost.Get();
    if (!outermost) return task();
    while (outermost->m_pOuter) outermost = outermost->m_pOuter;
    outermost->m_deferred.push_back(std::move(task));
}

}  // namespace orbilens
