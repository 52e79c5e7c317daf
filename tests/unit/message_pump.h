#pragma once

#include <windows.h>

namespace orbilens::test {

// Handles the messages that are waiting for this thread.
inline void PumpMessages() {
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
}

// Handles messages until `done` says so. False when that never happens.
[[nodiscard]] bool PumpUntil(auto done) {
    constexpr ULONGLONG kGiveUpMs = 30'000;
    for (const ULONGLONG start = GetTickCount64(); GetTickCount64() - start < kGiveUpMs;) {
        PumpMessages();
        if (done()) return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return false;
}

}  // namespace orbilens::test
