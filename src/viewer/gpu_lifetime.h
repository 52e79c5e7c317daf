// Starts the process's Direct3D renderer for the first viewer, keeps its device alive and ends it.
#pragma once

#include <windows.h>

namespace orbilens {

// Returns whether the renderer exists. Making it is tried once; a failure is shown over `viewer`'s parent.
bool CreateGpuRenderer(HWND viewer);

// For the release of the last component object. The next viewer tries anew.
void ReleaseGpuRenderer();

enum class DeviceHealth { Unchanged, Restored, BeyondHope };

// Replaces a device that is missing, or was lost and can be had again. To be called often: it spaces its
// attempts itself and does not wait for a camera that is drawing.
DeviceHealth RecoverGpuDevice();

}  // namespace orbilens
