/*
 * Sets and kills window timers by constants that tie each id to its interval.
 */
#pragma once

#include <windows.h>

namespace orbilens {

struct ViewerTimer {
    UINT_PTR id;
    UINT intervalMs;

    // For the window's thread only.
    void Start(HWND window) const {
        // Without a window, SetTimer would ignore the id and create a timer that Stop could not
        // find.
        if (window) SetTimer(window, id, intervalMs, nullptr);
    }
    void Stop(HWND window) const {
        if (window) KillTimer(window, id);
    }
};

constexpr ViewerTimer kDeviceRecoveryTimer{2, 250};
constexpr ViewerTimer kAutoPanTimer{7, 60};
constexpr ViewerTimer kReleaseCpuBuffersTimer{99, 1000};
constexpr ViewerTimer kPausedDragTimer{255, 30};
constexpr ViewerTimer kLateMoveTimer{256, 30};
constexpr ViewerTimer kTrackingSetupTimer{321, 30};
constexpr ViewerTimer kGuardTourTimer{9001, 1000};

}  // namespace orbilens
