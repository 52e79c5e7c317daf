// What goes with the guard-tour dialog's messages to its viewer.
#pragma once

#include <windows.h>

#include <string>

#include "support/lock.h"

namespace orbilens {

// The preset that WM_FE_GTP_SET, WM_FE_GTP_DELETE and WM_FE_GTP_GOTO are about.
inline Guarded<std::string> g_strGTPName;

// The lParam of WM_FE_GUARDTOUR_ENABLE.
enum : LPARAM { kStartTourIfEnabled = 0, kStartTour = 1, kStopTour = 2 };

}  // namespace orbilens
