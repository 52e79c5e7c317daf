#pragma once

#include <windows.h>

#include "support/handles.h"

namespace orbilens {

// A recursive lock that can time out, and that survives an owner who ended without letting go.
class ZR_Mutex {
public:
    bool Lock(DWORD timeoutMs = INFINITE);

    // False when the calling thread does not hold the mutex.
    bool Unlock();

private:
    const UniqueHandle m_hMutex{CreateMutexW(nullptr, FALSE, nullptr)};
};

}  // namespace orbilens
