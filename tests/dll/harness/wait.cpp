#include "dll/harness/wait.h"

#include <windows.h>

#include <algorithm>

#include <gtest/gtest.h>

namespace harness {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Duration kPollInterval(10);

// A test that has failed already should not run out its time limit on what follows from that.
constexpr Duration kPatienceAfterFailure = std::chrono::seconds(10);

}  // namespace

void PumpMessages() {
    // Timers that take longer than their period would keep the queue filled for ever.
    constexpr int kMaxMessages = 100;
    MSG message;
    for (int i = 0; i < kMaxMessages && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool WaitUntil(const std::function<bool()>& condition, Duration timeout) {
    if (testing::Test::HasFailure()) timeout = std::min(timeout, kPatienceAfterFailure);
    const auto deadline = Clock::now() + timeout;
    for (PumpMessages(); !condition(); PumpFor(kPollInterval)) {
        if (Clock::now() > deadline) return false;
    }
    return true;
}

void PumpFor(Duration duration) {
    const auto end = Clock::now() + duration;
    for (auto left = duration; left.count() > 0; left = std::chrono::ceil<Duration>(end - Clock::now())) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
        PumpMessages();
    }
}

}  // namespace harness
