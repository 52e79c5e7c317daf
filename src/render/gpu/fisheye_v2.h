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

// Load and free "D3DX9_40.dll" and "d3d9.dll". Without them no renderer can be made.
void LoadDirect3D();
void UnloadDirect3D();

// Makes the Direct3D object and compiles the shaders for the first user; counts the others.
bool FisheyeV2_Create();
// Counts a user off. The last one takes everything with it.
bool FisheyeV2_Release();

// Replaces the device by a new one whose back buffer covers the screen and `atLeast`.
bool FisheyeV2_CreateDevice(Size atLeast = {});
void DestroyD3DResource();

// Makes the device anew if `area` does not fit into its back buffer.
void FisheyeV2_EnsureBackBuffer(Size area);

// Presents are queued, and the driver may not survive one whose window has gone meanwhile. Call this after
// the last present into a window and before that window is destroyed.
void FisheyeV2_FinishPresents();

// Null while there is no device. The caller holds g_hGpuMutex for as long as it uses the result.
GpuDevice* FisheyeV2_Device();

}  // namespace orbilens
