// For hosts that show the view modes in a menu of their own.
#pragma once

#include <windows.h>

#include <atomic>
#include <optional>

#include "render/core/view_types.h"

namespace orbilens {

// The host hands its menu to the library.
inline std::atomic<bool> g_bHostMenuMode = false;

// The window of the fisheye viewer that the host's menu and the tracking plug-in refer to, or null.
inline std::atomic<HWND> g_pMenuViewer = nullptr;

// The FE_VIEW_IMV1_* value of the panomorph viewer that the host's menu refers to, or 0.
inline std::atomic<int> g_nImv1ViewCode = 0;

// For a fisheye viewer whose window is being destroyed.
inline void ForgetMenuViewer(HWND viewer) {
    g_pMenuViewer.compare_exchange_strong(viewer, nullptr);
    g_nImv1ViewCode = 0;
}

// Appends the fisheye and the panomorph view modes to the host's menu, as two submenus that are the host's
// from then on. `fisheyeMode` is the mode of the camera's viewer, if it is a fisheye camera.
void AppendFisheyeMenus(HMENU hostMenu, int sourcePixels, std::optional<ViewMode> fisheyeMode);

}  // namespace orbilens
