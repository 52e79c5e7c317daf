// Choices that reach beyond one viewer.
#pragma once

#include <array>
#include <atomic>

#include <orbilens/commands.h>

namespace orbilens {

// The low-resolution option is 0 (off) or 1 (on) for one camera, and 4 (off) or 2 (on) for all.
constexpr bool IsLowResForAll(int lowRes) {
    return lowRes == 2 || lowRes == 4;
}

constexpr bool IsLowResOption(int lowRes) {
    return lowRes == 0 || lowRes == 1 || IsLowResForAll(lowRes);
}

// A viewer cannot reach its siblings, so it leaves these for the next frame.
struct ApplyAllRequests {
    std::atomic<bool> m_bFpsApplyAll = false;
    std::atomic<bool> m_bLowResApplyAll = false;
    std::atomic<bool> m_bScreenResApplyAll = false;
};

// The hardware choice applies to all cameras.
inline std::atomic<bool> g_bApplyAllGpu = false;
// The hardware choice is the processor.
inline std::atomic<bool> g_bApplyAllCpu = false;
// The camera has yet to follow the hardware choice.
inline std::array<std::atomic<bool>, FE_MAX_CAMERAS> g_bNeedReAllocMem{};

// The host allows the camera's alignment dialog; the settings dialog's nested viewer asks.
inline std::array<std::atomic<bool>, FE_MAX_CAMERAS> g_bAlignEnabled{};

// For the release of the last component object.
inline void ResetSharedOptions() {
    g_bApplyAllGpu = g_bApplyAllCpu = false;
    for (auto& marked : g_bNeedReAllocMem) marked = false;
    for (auto& enabled : g_bAlignEnabled) enabled = false;
}

}  // namespace orbilens
