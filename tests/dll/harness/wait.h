// Waiting, during which the calling thread's windows stay alive.
#pragma once

#include <chrono>
#include <functional>

namespace harness {

using Duration = std::chrono::milliseconds;

// The 32-bit build may run under an emulator, where a drawing on the graphics path takes about a second.
constexpr bool kEmulated = sizeof(void*) == 4;

// Only a failing test waits this long. It allows for a busy machine that emulates the processor.
constexpr Duration kPatience = std::chrono::seconds(60);

// Dispatches the messages that are waiting.
void PumpMessages();

// Dispatches messages until the condition holds. False if it does not in time.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, Duration timeout = kPatience);

// Dispatches messages for a while: to pace something, or to give what must not happen its chance.
void PumpFor(Duration duration);

}  // namespace harness
