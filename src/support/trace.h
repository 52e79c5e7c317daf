#pragma once

namespace orbilens {

// Writes one printf-style line to the debugger's output. It does not allocate; a long line is cut.
[[gnu::format(gnu_printf, 1, 2)]] void Trace(const char* format, ...);

// Runs `body` where no exception may pass: at the DLL's boundary and at the root of a thread.
template <typename Body>
void Contain(const char* where, Body&& body) noexcept {
    try {
        body();
    } catch (...) {
        Trace("Zorim_Exception in %s", where);
    }
}

}  // namespace orbilens
