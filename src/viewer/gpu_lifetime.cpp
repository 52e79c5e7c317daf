#include "viewer/gpu_lifetime.h"

#include <utility>

#include "render/gpu/fisheye_v2.h"
#include "render/gpu/gpu_device.h"
#include "support/error_msg.h"
#include "support/trace.h"

namespace orbilens {
namespace {

constexpr int kMaxDeviceRetries = 30;
constexpr DWORD kRetryIntervalMs = 2000;

// Guarded by g_hGpuMutex.
bool g_bGpuCreateTried = false;
int g_nDeviceRetries = 0;
DWORD g_dwLastRetryTick = 0;

IMV1ErrorMsg g_dlgErrorMsg;

bool StartRenderer() {
    if (!FisheyeV2_Create()) return false;
    Trace("Zorim__FisheyeV2_Create\n");
    if (FisheyeV2_CreateDevice()) return true;
    FisheyeV2_Release();
    return false;
}

void ShowFailure(HWND viewer) {
    g_dlgErrorMsg.SetTexts(L"Orbilens", L"Orbilens GPU Create Failed");
    if (!g_dlgErrorMsg.Create(viewer)) return;
    g_dlgErrorMsg.CentreOn(GetParent(viewer));
    ui::SetVisible(g_dlgErrorMsg.Handle(), true);
}

DeviceHealth Recover() {
    // A device that is lost and cannot be had again yet is left alone until it can.
    const GpuDevice* const device = FisheyeV2_Device();
    if (device && device->TestCooperativeLevel() != D3DERR_DEVICENOTRESET) {
        g_nDeviceRetries = 0;
        return DeviceHealth::Unchanged;
    }
    if (g_nDeviceRetries > kMaxDeviceRetries) return DeviceHealth::BeyondHope;
    if (g_nDeviceRetries > 0 && GetTickCount() - g_dwLastRetryTick < kRetryIntervalMs)
        return DeviceHealth::Unchanged;

    Trace("Zorim_FEGPU_ReCreateDevice");
    Trace("Zorim__FisheyeV2_Create\n");
    const bool restored = FisheyeV2_CreateDevice();
    ++g_nDeviceRetries;
    g_dwLastRetryTick = GetTickCount();
    return restored ? DeviceHealth::Restored : DeviceHealth::Unchanged;
}

}  // namespace

bool CreateGpuRenderer(HWND viewer) {
    if (g_bGpuReady) return true;
    const Lock lock(g_hGpuMutex);
    if (std::exchange(g_bGpuCreateTried, true)) return g_bGpuReady;

    g_bGpuReady = StartRenderer();
    Trace("Zorim__GPUCompile_%s", g_bGpuReady ? "OK" : "Fail");
    if (!g_bGpuReady) AfterLocks([viewer] { ShowFailure(viewer); });
    return g_bGpuReady;
}

void ReleaseGpuRenderer() {
    g_dlgErrorMsg.Destroy();
    const Lock lock(g_hGpuMutex);
    g_bGpuReady = false;
    g_bGpuCreateTried = false;
    g_nDeviceRetries = 0;
    FisheyeV2_Release();
}

DeviceHealth RecoverGpuDevice() {
    DeviceHealth health = DeviceHealth::Unchanged;
    g_hGpuMutex.RunIfFree([&health] {
        if (g_bGpuReady) health = Recover();
    });
    return health;
}

}  // namespace orbilens
