#pragma once

#include <windows.h>

#include <optional>
#include <utility>

namespace orbilens {

// Counts frames for the frame-rate traces.
class FpsMeter {
public:
    // Counts one frame. Once a second it returns the count and starts anew.
    std::optional<int> Tick() {
        ++m_nFrames;
        const DWORD now = GetTickCount();
        if (now - m_dwSince <= 1000) return std::nullopt;
        m_dwSince = now;
        return std::exchange(m_nFrames, 0);
    }

private:
    DWORD m_dwSince = GetTickCount();
    int m_nFrames = 0;
};

}  // namespace orbilens
