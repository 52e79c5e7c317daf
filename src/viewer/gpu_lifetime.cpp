/*
 * Makes one Direct3D renderer for all viewers and replaces its device when that fails. The first
 * CreateGpuRenderer call that takes the lock makes it; later ones only learn the outcome, until
 * ReleaseGpuRenderer clears it. Recover does the repair for both RecoverGpuDevice and
 * FitGpuDeviceTo, and must run under g_hGpuMutex, which guards the retry count and tick.
 */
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

void Recover() {
    if (!g_bGpuReady) return;

    // A device that is lost and cannot be had again yet is left alone until it can.
    const GpuDevice* const device = FisheyeV2_Device();
    // A missing device counts as D3DERR_DEVICENOTRESET, so it falls through to be made anew. Any
    // other state resets the retry count.
    if (const HRESULT state = device ? device->TestCooperativeLevel() : D3DERR_DEVICENOTRESET;
        state != D3DERR_DEVICENOTRESET) {
        g_nDeviceRetries = 0;
        if (state == D3D_OK) FisheyeV2_GrowBackBuffer();
        return;
    }
    // The count rises with each attempt, so 31 attempts run at least 2 seconds apart, a minute in
    // all, and the next call gives up.
    if (g_nDeviceRetries > kMaxDeviceRetries) {
        g_bGpuReady = false;
        return;
    }
    if (g_nDeviceRetries > 0 && GetTickCount() - g_dwLastRetryTick < kRetryIntervalMs) return;

    Trace("Zorim_FEGPU_ReCreateDevice");
    Trace("Zorim__FisheyeV2_Create\n");
    // The result is judged by the next call, which clears the count if it finds D3D_OK.
    FisheyeV2_CreateDevice();
    ++g_nDeviceRetries;
    g_dwLastRetryTick = GetTickCount();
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

void RecoverGpuDevice() {
    // With enough cameras the lock is never free.
    if (!g_bGpuNeedsCare.exchange(false)) return g_hGpuMutex.RunIfFree(Recover);
    const Lock lock(g_hGpuMutex);
    Recover();
}

void FitGpuDeviceTo(Size window) {
    // The back buffer is made to cover the screen, so an ordinary resize need not wait for the lock.
    if (window.width <= GetSystemMetrics(SM_CXVIRTUALSCREEN) &&
        window.height <= GetSystemMetrics(SM_CYVIRTUALSCREEN)) {
        return;
    }
    // The size must be asked for before Recover, which grows the buffer of a working device.
    const Lock lock(g_hGpuMutex);
    FisheyeV2_AskForBackBuffer(window);
    Recover();
}

}  // namespace orbilens
