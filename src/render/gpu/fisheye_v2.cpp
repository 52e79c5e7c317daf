/*
 * Keeps the one Direct3D renderer of the process: its libraries, its count of users, the compiled
 * shaders and the device. LoadDirect3D has to come first, then FisheyeV2_Create, then
 * FisheyeV2_CreateDevice; the last release drops all but the libraries. The back buffer grows in
 * two stages: a request notes the wanted size and raises g_bGpuNeedsCare, and
 * FisheyeV2_GrowBackBuffer later replaces the device. These functions call each other with
 * g_hGpuMutex held, so the lock has to stay re-entrant.
 */
#include "render/gpu/fisheye_v2.h"

#include <d3d9.h>
#include <d3dx9shader.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "render/gpu/gpu_device.h"
#include "render/gpu/shader_text.h"
#include "support/handles.h"
#include "support/module.h"
#include "support/trace.h"

namespace orbilens {

CriticalSection g_hGpuMutex{LockRank::Gpu};
std::atomic<bool> g_bGpuReady = false;
std::atomic<unsigned> g_nGpuDevicesMade = 0;
std::atomic<bool> g_bGpuNeedsCare = false;

namespace {

// Below the tallest window the back buffer has room for the tracking strip.
constexpr int kSpareRows = 720;

// Each member needs those above it.
struct FisheyeV2 {
    // Members are destroyed from the last to the first, so the device and the other COM objects
    // are released while the libraries that hold their code are still loaded.
    UniqueModule hD3DXModule;
    UniqueModule hD3D9Module;
    int m_nUsedCount = 0;
    ComPtr<IDirect3D9> direct3D;
    CompiledShaders shaders;
    Size largestArea;                   // that the back buffer has been made for
    Size wantedArea;                    // at least as large
    int64_t refusedPixels = INT64_MAX;  // of the smallest back buffer that the card had no room for
    std::unique_ptr<GpuDevice> device;
};

// Not a smart pointer: if the process ends with cameras open, a destructor would run under the loader
// lock and wait there for driver threads that are already dead.
FisheyeV2* g_pFisheyeV2 = nullptr;

bool Compile(decltype(&D3DXCompileShader) compile, std::string_view text, const char* profile,
             ComPtr<ID3DXBuffer>& code, ID3DXConstantTable** constants) {
    return SUCCEEDED(compile(text.data(), static_cast<UINT>(text.size()), nullptr, nullptr, "main", profile,
                             0, code.Put(), nullptr, constants));
}

bool StartDirect3D(FisheyeV2& renderer) {
    decltype(&Direct3DCreate9) create = nullptr;
    decltype(&D3DXCompileShader) compile = nullptr;
    if (!Resolve(renderer.hD3D9Module.get(), "Direct3DCreate9", create) ||
        !Resolve(renderer.hD3DXModule.get(), "D3DXCompileShader", compile)) {
        return false;
    }
    // Built in locals and moved over only when all has succeeded. A failure leaves the renderer as
    // it was, and the next FisheyeV2_Create tries afresh.
    ComPtr<IDirect3D9> direct3D(create(D3D_SDK_VERSION));
    CompiledShaders shaders;
    if (!direct3D || !Compile(compile, kVertexShaderText, "vs_3_0", shaders.vertexCode, nullptr) ||
        !Compile(compile, kPixelShaderText, "ps_3_0", shaders.pixelCode, shaders.pixelConstants.Put())) {
        return false;
    }
    renderer.direct3D = std::move(direct3D);
    renderer.shaders = std::move(shaders);
    return true;
}

Size BackBufferSize(IDirect3D9& direct3D, Size largestArea) {
    // Covers all monitors together, or the largest window if that is greater. A desktop of 1920 by
    // 1080 and a window of 2500 by 1300 give 2500 by 2020, spare rows included. The card's texture
    // limits then cut this, so the result can be smaller than the area asked for.
    Size size{std::max(GetSystemMetrics(SM_CXVIRTUALSCREEN), largestArea.width),
              std::max(GetSystemMetrics(SM_CYVIRTUALSCREEN), largestArea.height) + kSpareRows};
    D3DCAPS9 caps{};
    if (SUCCEEDED(direct3D.GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps))) {
        size.width = std::min(size.width, static_cast<int>(caps.MaxTextureWidth));
        size.height = std::min(size.height, static_cast<int>(caps.MaxTextureHeight));
    }
    return size;
}

bool Covers(Size outer, Size inner) {
    return outer.width >= inner.width && outer.height >= inner.height;
}

int64_t PixelsOf(Size size) {
    return int64_t{size.width} * size.height;
}

}  // namespace

void LoadDirect3D() {
    const Lock lock(g_hGpuMutex);
    if (g_pFisheyeV2) return;
    // Stays set even if a library is missing, so further calls return early and do not try to load
    // it again before UnloadDirect3D.
    g_pFisheyeV2 = new FisheyeV2{UniqueModule(LoadLibraryW((g_strModulePath + L"D3DX9_40.dll").c_str())),
                                 UniqueModule(LoadLibraryW(L"d3d9.dll"))};
    // Direct3D leaves handles behind each time that it is unloaded, so it stays for the life of the process.
    HMODULE pinned = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"d3d9.dll", &pinned);
    Trace("Zorim__Load_d3d9");
    if (!g_pFisheyeV2->hD3DXModule) {
        Trace("Zorim__Load_D3DX9_40.dll_Fail");
    } else if (!g_pFisheyeV2->hD3D9Module) {
        Trace("Zorim__Load_D3D9.dll_Fail");
    } else {
        Trace("Zorim__Load_D3DX9_40.dll_OK");
    }
}

void UnloadDirect3D() {
    const Lock lock(g_hGpuMutex);
    // Does not wait for the user count to reach 0. Later calls find a null pointer, and
    // FisheyeV2_Release then returns false.
    delete std::exchange(g_pFisheyeV2, nullptr);
}

bool FisheyeV2_Create() {
    const Lock lock(g_hGpuMutex);
    // Only the first user starts Direct3D. If that fails the count stays at 0, so nothing has to
    // be released.
    if (!g_pFisheyeV2 || (g_pFisheyeV2->m_nUsedCount == 0 && !StartDirect3D(*g_pFisheyeV2))) return false;
    // The user is counted inside the argument, so this call must not be dropped or made
    // conditional.
    Trace("Zorim__m_nUsedCount=%d\n", ++g_pFisheyeV2->m_nUsedCount);
    return true;
}

bool FisheyeV2_Release() {
    const Lock lock(g_hGpuMutex);
    const int users = g_pFisheyeV2 ? g_pFisheyeV2->m_nUsedCount : 0;
    Trace("Zorim__m_nUsedCount=%d", users);
    if (users == 0) return false;
    if (--g_pFisheyeV2->m_nUsedCount == 0) {
        // The device goes before the shaders and the Direct3D object it was made from. The noted
        // sizes are kept, so a later first user gets a back buffer as large as before.
        DestroyD3DResource();
        g_pFisheyeV2->shaders = {};
        g_pFisheyeV2->direct3D.Reset();
    }
    return true;
}

bool FisheyeV2_CreateDevice() {
    const Lock lock(g_hGpuMutex);
    if (!g_pFisheyeV2 || !g_pFisheyeV2->direct3D) return false;
    FisheyeV2& renderer = *g_pFisheyeV2;
    // The old device is given up before the new one is asked for, so the two never need memory at
    // once. If creation fails, no device is left.
    if (renderer.device) DestroyD3DResource();

    IDirect3D9& direct3D = *renderer.direct3D.Get();
    renderer.device =
        GpuDevice::Create(direct3D, renderer.shaders, BackBufferSize(direct3D, renderer.largestArea));
    if (!renderer.device) {
        DestroyD3DResource();
        return false;
    }
    ++g_nGpuDevicesMade;
    return true;
}

void DestroyD3DResource() {
    const Lock lock(g_hGpuMutex);
    if (g_pFisheyeV2) g_pFisheyeV2->device.reset();
    Trace("Zorim_DestroyD3DResource_OK");
}

void FisheyeV2_AskForBackBuffer(Size area) {
    const Lock lock(g_hGpuMutex);
    const GpuDevice* const device = FisheyeV2_Device();
    if (!device || Covers(device->BackBufferSize(), area)) return;

    FisheyeV2& renderer = *g_pFisheyeV2;
    // Each side grows on its own: requests for 2500 by 900 and 1200 by 1600 add up to 2500 by
    // 1600.
    const Size wanted{std::max(renderer.wantedArea.width, area.width),
                      std::max(renderer.wantedArea.height, area.height)};
    const Size possible = BackBufferSize(*renderer.direct3D.Get(), wanted);
    // Asking is pointless if the card's limits allow no more than the device already has, or if a
    // back buffer with no more pixels than this one has been refused before.
    if (Covers(device->BackBufferSize(), possible) || PixelsOf(possible) >= renderer.refusedPixels) return;
    renderer.wantedArea = wanted;
    g_bGpuNeedsCare = true;
}

void FisheyeV2_GrowBackBuffer() {
    const Lock lock(g_hGpuMutex);
    if (!FisheyeV2_Device() || g_pFisheyeV2->wantedArea == g_pFisheyeV2->largestArea) return;

    FisheyeV2& renderer = *g_pFisheyeV2;
    // Has to be set before the device is made, since FisheyeV2_CreateDevice takes its size from
    // largestArea.
    const Size previous = std::exchange(renderer.largestArea, renderer.wantedArea);
    Trace("Zorim__FisheyeV2_Create\n");
    if (FisheyeV2_CreateDevice()) return;

    // One huge window must not cost every camera its picture.
    const Size refused = BackBufferSize(*renderer.direct3D.Get(), renderer.wantedArea);
    // Both go back to the old size. Being equal, they also keep the next call from repeating the
    // attempt at once.
    renderer.wantedArea = renderer.largestArea = previous;
    // The size is blamed only if the old one still works. If that fails too, the cause may lie
    // elsewhere, and the larger size may be asked for again.
    if (FisheyeV2_CreateDevice()) renderer.refusedPixels = PixelsOf(refused);
}

void FisheyeV2_FinishPresents() {
    const Lock lock(g_hGpuMutex);
    if (GpuDevice* const device = FisheyeV2_Device()) device->FinishPresents();
}

GpuDevice* FisheyeV2_Device() {
    return g_pFisheyeV2 ? g_pFisheyeV2->device.get() : nullptr;
}

}  // namespace orbilens
