#include "support/host_call_lock.h"

#include "support/lock.h"
#include "support/trace.h"

namespace orbilens {

DWORD WaitAnsweringSentMessages(HANDLE handle) {
    for (;;) {
        const DWORD result = MsgWaitForMultipleObjectsEx(1, &handle, INFINITE, QS_SENDMESSAGE, 0);
        if (result != WAIT_OBJECT_0 + 1) return result;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

HostCallLock::Scope::Scope(HostCallLock& lock) : m_lock(lock) {
    if (HoldsAnyLock()) Trace("Zorim_LockOrder: a call of the host ordered inside a lock");
    const DWORD result = WaitAnsweringSentMessages(lock.m_mutex.get());
    m_bOwned = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED_0;
}

HostCallLock::Scope::~Scope() {
    if (m_bOwned) ReleaseMutex(m_lock.m_mutex.get());
}

}  // namespace orbilens
