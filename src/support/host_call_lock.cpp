#include "support/host_call_lock.h"

#include <algorithm>

#include "support/lock.h"
#include "support/trace.h"

namespace orbilens {

DWORD WaitAnsweringSentMessages(std::span<const HANDLE> handles, DWORD timeoutMs) {
    const auto count = static_cast<DWORD>(handles.size());
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const ULONGLONG spent = GetTickCount64() - start;
        const DWORD left = timeoutMs == INFINITE
                               ? INFINITE
                               : static_cast<DWORD>(timeoutMs - std::min<ULONGLONG>(spent, timeoutMs));
        const DWORD result = MsgWaitForMultipleObjectsEx(count, handles.data(), left, QS_SENDMESSAGE, 0);
        if (result != WAIT_OBJECT_0 + count) return result;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

HostCallLock::Scope::Scope(HostCallLock& lock) : m_lock(lock) {
    if (HoldsAnyLock()) Trace("Zorim_LockOrder: a call of the host ordered inside a lock");
    const HANDLE mutex = lock.m_mutex.get();
    const DWORD result = WaitAnsweringSentMessages({&mutex, 1});
    m_bOwned = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED_0;
}

HostCallLock::Scope::~Scope() {
    if (m_bOwned) ReleaseMutex(m_lock.m_mutex.get());
}

}  // namespace orbilens
