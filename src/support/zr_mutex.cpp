#include "support/zr_mutex.h"

namespace orbilens {

bool ZR_Mutex::Lock(DWORD timeoutMs) {
    // An abandoned mutex is handed over held exactly once, however often its last owner had taken it.
    const DWORD result = WaitForSingleObject(m_hMutex.get(), timeoutMs);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

bool ZR_Mutex::Unlock() {
    return ReleaseMutex(m_hMutex.get());
}

}  // namespace orbilens
