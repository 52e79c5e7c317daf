// A lock that orders whole calls of the host, with the callbacks that they make.
//
// The locks of lock.h let go before the host is called back, so they cannot keep two calls' callbacks in the
// order of the calls. This one is held from a call's start to its end, callbacks included, and therefore
// stands outside the ranks: it is taken only by a thread that holds no other lock. Who waits for it goes on
// answering what other threads send to its windows, since the holder may be waiting for one of them, for
// instance to destroy a window of the waiting thread.
#pragma once

#include <windows.h>

#include <span>

#include "support/handles.h"

namespace orbilens {

class HostCallLock {
public:
    HostCallLock() : m_mutex(CreateMutexW(nullptr, FALSE, nullptr)) {}
    HostCallLock(const HostCallLock&) = delete;

    // Holds the lock for one scope. A thread that holds it may take it again, from a callback for instance.
    class Scope {
    public:
        [[nodiscard]] explicit Scope(HostCallLock& lock);
        Scope(const Scope&) = delete;
        ~Scope();

    private:
        HostCallLock& m_lock;
        bool m_bOwned = false;
    };

private:
    const UniqueHandle m_mutex;
};

// Waits for one of `handles`, at most `timeoutMs`, while answering the messages that other threads send to
// this one. Returns what WaitForMultipleObjects would.
DWORD WaitAnsweringSentMessages(std::span<const HANDLE> handles, DWORD timeoutMs = INFINITE);

}  // namespace orbilens
