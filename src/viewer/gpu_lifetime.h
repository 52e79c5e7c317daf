// Starts the process's Direct3D renderer for the first viewer, keeps its device alive and ends it.
#pragma once

#include <windows.h>

#include "render/core/geometry.h"

namespace orbilens {

// Returns whether the renderer exists. Making it is tried once; a failure is shown over `viewer`'s parent.
bool CreateGpuRenderer(HWND viewer);

// For the release of the last component object. The next viewer tries anew.
void ReleaseGpuRenderer();

// Replaces a device that is missing, too small, or was lost and can be had again. To be called often on a
// window's thread: it spaces its attempts itself, and waits for cameras that are drawing only when they have
// met trouble. If no device can be made for a minute, it clears g_bGpuReady.
void RecoverGpuDevice();

// Has the back buffer cover a window of that size now. For a window's thread.
void FitGpuDeviceTo(Size window);

}  // namespace orbilens
