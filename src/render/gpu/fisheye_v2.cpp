#include "render/gpu/fisheye_v2.h"

#include <d3d9.h>
#include <d3dx9shader.h>

#include <algorithm>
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

namespace {

// Below the tallest window the back buffer has room for the tracking strip.
constexpr int kSpareRows = 720;

// Each member needs those above it.
struct FisheyeV2 {
    UniqueModule hD3DXModule;
    UniqueModule hD3D9Module;
    int m_nUsedCount = 0;
    ComPtr<IDirect3D9> direct3D;
    CompiledShaders shaders;
    Size largestArea;  // that any window has asked for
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
    Size size{std::max(GetSystemMetrics(SM_CXVIRTUALSCREEN), largestArea.width),
              std::max(GetSystemMetrics(SM_CYVIRTUALSCREEN), largestArea.height) + kSpareRows};
    D3DCAPS9 caps{};
    if (SUCCEEDED(direct3D.GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps))) {
        size.width = std::min(size.width, static_cast<int>(caps.MaxTextureWidth));
        size.height = std::min(size.height, static_cast<int>(caps.MaxTextureHeight));
    }
    return size;
}

}  // namespace

void LoadDirect3D() {
    const Lock lock(g_hGpuMutex);
    if (g_pFisheyeV2) return;
    g_pFisheyeV2 = new FisheyeV2{UniqueModule(LoadLibraryW((g_strModulePath + L"D3DX9_40.dll").c_str())),
                                 UniqueModule(LoadLibraryW(L"d3d9.dll"))};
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
    delete std::exchange(g_pFisheyeV2, nullptr);
}

bool FisheyeV2_Create() {
    const Lock lock(g_hGpuMutex);
    if (!g_pFisheyeV2 || (g_pFisheyeV2->m_nUsedCount == 0 && !StartDirect3D(*g_pFisheyeV2))) return false;
    Trace("Zorim__m_nUsedCount=%d\n", ++g_pFisheyeV2->m_nUsedCount);
    return true;
}

bool FisheyeV2_Release() {
    const Lock lock(g_hGpuMutex);
    const int users = g_pFisheyeV2 ? g_pFisheyeV2->m_nUsedCount : 0;
    Trace("Zorim__m_nUsedCount=%d", users);
    if (users == 0) return false;
    if (--g_pFisheyeV2->m_nUsedCount == 0) {
        DestroyD3DResource();
        g_pFisheyeV2->shaders = {};
        g_pFisheyeV2->direct3D.Reset();
    }
    return true;
}

bool FisheyeV2_CreateDevice(Size atLeast) {
    const Lock lock(g_hGpuMutex);
    if (!g_pFisheyeV2 || !g_pFisheyeV2->direct3D) return false;
    FisheyeV2& renderer = *g_pFisheyeV2;
    if (renderer.device) DestroyD3DResource();

    renderer.largestArea = {std::max(renderer.largestArea.width, atLeast.width),
                            std::max(renderer.largestArea.height, atLeast.height)};
    IDirect3D9& direct3D = *renderer.direct3D.Get();
    renderer.device =
        GpuDevice::Create(direct3D, renderer.shaders, BackBufferSize(direct3D, renderer.largestArea));
    if (!renderer.device) DestroyD3DResource();
    return renderer.device != nullptr;
}

void DestroyD3DResource() {
    const Lock lock(g_hGpuMutex);
    if (g_pFisheyeV2) g_pFisheyeV2->device.reset();
    Trace("Zorim_DestroyD3DResource_OK");
}

void FisheyeV2_EnsureBackBuffer(Size area) {
    const Lock lock(g_hGpuMutex);
    const GpuDevice* const device = FisheyeV2_Device();
    if (!device) return;
    const Size current = device->BackBufferSize();
    if (area.width <= current.width && area.height <= current.height) return;

    // A back buffer that is as large as the card allows would only be made again and again.
    const Size possible = BackBufferSize(*g_pFisheyeV2->direct3D.Get(), area);
    if (possible.width <= current.width && possible.height <= current.height) return;
    Trace("Zorim__FisheyeV2_Create\n");
    FisheyeV2_CreateDevice(area);
}

void FisheyeV2_FinishPresents() {
    const Lock lock(g_hGpuMutex);
    if (GpuDevice* const device = FisheyeV2_Device()) device->FinishPresents();
}

GpuDevice* FisheyeV2_Device() {
    return g_pFisheyeV2 ? g_pFisheyeV2->device.get() : nullptr;
}

}  // namespace orbilens
