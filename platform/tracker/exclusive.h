#pragma once

#include <windows.h>

namespace trevisant {

// Holds a lock for one scope.
class Exclusive {
public:
    [[nodiscard]] explicit Exclusive(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
    Exclusive(const Exclusive&) = delete;
    ~Exclusive() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK& m_lock;
};

}  // namespace trevisant
