// The one Direct3D renderer of the process. All viewers draw into its back buffer, one after the other.
#pragma once

#include <windows.h>

#include <atomic>

#include "render/core/geometry.h"
#include "support/lock.h"

namespace orbilens {

class GpuDevice;

// A frame must fit into a square texture of this side.
constexpr int kGpuTextureSide = 4096;

// Guards every use of the renderer. A viewer's upload, draws and presents are one unit under it.
extern CriticalSection g_hGpuMutex;

// The renderer exists. While it does not, viewers draw on the processor.
extern std::atomic<bool> g_bGpuReady;

// Counts the devices made. Whatever was drawn, or failed to be, before the last of them is to be drawn again.
extern std::atomic<unsigned> g_nGpuDevicesMade;

// A pass has found the device lost or too small. Direct3D tells only the thread that made a device when it
// can be replaced, and draw threads come and go, so that is left to a window's thread.
extern std::atomic<bool> g_bGpuNeedsCare;

// Load and free "D3DX9_40.dll" and "d3d9.dll". Without them no renderer can be made.
void LoadDirect3D();
void UnloadDirect3D();

// Makes the Direct3D object and compiles the shaders for the first user; counts the others.
bool FisheyeV2_Create();
// Counts a user off. The last one takes everything with it.
bool FisheyeV2_Release();

// Replaces the device by a new one whose back buffer covers the screen and the largest window so far.
bool FisheyeV2_CreateDevice();
void DestroyD3DResource();

// Notes that `area` is to fit into the back buffer, unless the card is known not to allow that.
void FisheyeV2_AskForBackBuffer(Size area);
// Makes the device anew if more has been asked for than it has. For a window's thread.
void FisheyeV2_GrowBackBuffer();

// Presents are queued, and the driver may not survive one whose window has gone meanwhile. Call this after
// the last present into a window and before that window is destroyed.
void FisheyeV2_FinishPresents();

// Null while there is no device. The caller holds g_hGpuMutex for as long as it uses the result.
GpuDevice* FisheyeV2_Device();

}  // namespace orbilens
