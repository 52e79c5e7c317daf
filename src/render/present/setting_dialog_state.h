// What viewers and their presentation need to know of the settings dialog.
#pragma once

#include <windows.h>

#include <atomic>

namespace orbilens {

// The dialog is up and takes frames. Guard tours wait meanwhile.
inline std::atomic<bool> g_bSettingDlgOpen = false;
// Its window and that of the viewer nested in it; null while there is none.
inline std::atomic<HWND> g_hSettingDlg = nullptr;
inline std::atomic<HWND> g_hSettingViewer = nullptr;

// The nested viewer shares its camera number with the host's own viewer, but not its node panes.
inline bool IsSettingViewer(HWND viewer) {
    return viewer != nullptr && viewer == g_hSettingViewer;
}

}  // namespace orbilens
