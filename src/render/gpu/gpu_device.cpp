/*
 * Draws camera frames and plain colours into a Direct3D 9 back buffer, then copies rectangles of
 * it to memory or to a window. A YUY2 frame passes through an offscreen surface into the top left
 * of a square texture, and a draw stretches that texture or a colour over a viewport as a quad of
 * four vertices. Image and dewarped draws show the last upload and take its extent from
 * m_frameSize, so an upload has to come first. The draws set their own vertices, shaders and
 * blending, and can therefore follow one another in any order.
 */
#include "render/gpu/gpu_device.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "render/core/image_copy.h"
#include "render/core/view_geometry.h"
#include "render/gpu/fisheye_v2.h"
#include "support/trace.h"

namespace orbilens {
namespace {

// Direct3D reads these as raw bytes, so the order and size of the fields must match kFormat:
// position first, then one pair of texture coordinates.
struct ImageVertex {
    static constexpr DWORD kFormat = D3DFVF_XYZ | D3DFVF_TEX1;
    float x, y, z;
    float u, v;
};

struct BoardVertex {
    static constexpr DWORD kFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE;
    float x, y, z;
    D3DCOLOR colour;
};

// A triangle strip that fills the viewport: top left, top right, bottom left, bottom right.
template <typename Vertex>
using Quad = std::array<Vertex, 4>;

template <typename Vertex>
HRESULT CreateQuadBuffer(IDirect3DDevice9& device, ComPtr<IDirect3DVertexBuffer9>& buffer) {
    // The discarding lock in SelectQuad requires a dynamic buffer.
    return device.CreateVertexBuffer(sizeof(Quad<Vertex>), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                     Vertex::kFormat, D3DPOOL_DEFAULT, buffer.Put(), nullptr);
}

template <typename Vertex>
bool SelectQuad(IDirect3DDevice9& device, IDirect3DVertexBuffer9& buffer, const Quad<Vertex>& quad) {
    void* vertices = nullptr;
    // Discarding gives fresh memory while the card may still be reading the previous quad, so
    // successive draws neither wait for nor overwrite each other.
    if (FAILED(buffer.Lock(0, 0, &vertices, D3DLOCK_DISCARD))) return false;
    std::memcpy(vertices, quad.data(), sizeof quad);
    buffer.Unlock();
    return SUCCEEDED(device.SetFVF(Vertex::kFormat)) &&
           SUCCEEDED(device.SetStreamSource(0, &buffer, 0, sizeof(Vertex)));
}

float InTextureUnits(int pixels) {
    return static_cast<float>(pixels) / kGpuTextureSide;
}

// The cast keeps the fraction: 455 tenths give 45.5, where integer division would give 45.
float InDegrees(int tenths) {
    return static_cast<float>(tenths) / 10;
}

RECT ToRECT(const Rect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// A rectangle wholly outside comes out inverted: left 900 and right 1000 in a width of 800 give
// left 900 and right 800. Callers therefore test IsEmpty() before Direct3D gets the result.
Rect Clip(const Rect& rect, Size bounds) {
    return {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, bounds.width),
            std::min(rect.bottom, bounds.height)};
}

}  // namespace

std::unique_ptr<GpuDevice> GpuDevice::Create(IDirect3D9& direct3D, const CompiledShaders& shaders,
                                             Size backBuffer) {
    // The constructor is private, so make_unique cannot call it. If a later step fails, the
    // unique_ptr deletes the half-built device.
    std::unique_ptr<GpuDevice> device(new GpuDevice(*shaders.pixelConstants.Get(), backBuffer));
    if (const char* const failedStep = device->CreateObjects(direct3D, shaders)) {
        Trace("Zorim_%s_Fail", failedStep);
        return nullptr;
    }
    return device;
}

// Returns the name of the step that failed, or null.
const char* GpuDevice::CreateObjects(IDirect3D9& direct3D, const CompiledShaders& shaders) {
    // The device serves every viewer and must outlive any of them, so it is bound to the one window that
    // is always there. Each present names its own window.
    const HWND window = GetDesktopWindow();
    // Presenting a part of the back buffer requires the copy swap effect, and LockRect on it
    // requires the lockable flag. The immediate interval keeps a present from waiting for the
    // monitor's refresh.
    D3DPRESENT_PARAMETERS parameters{.BackBufferWidth = static_cast<UINT>(m_backBufferSize.width),
                                     .BackBufferHeight = static_cast<UINT>(m_backBufferSize.height),
                                     .BackBufferFormat = D3DFMT_X8R8G8B8,
                                     .SwapEffect = D3DSWAPEFFECT_COPY,
                                     .hDeviceWindow = window,
                                     .Windowed = TRUE,
                                     .Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER,
                                     .PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE};
    // Without D3DCREATE_FPU_PRESERVE, Direct3D 9 may switch the calling thread's floating-point
    // unit to single precision, which would degrade double arithmetic elsewhere in the program.
    if (FAILED(direct3D.CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                     D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE,
                                     &parameters, m_pDevice.Put()))) {
        return "CreateDevice";
    }

    IDirect3DDevice9& device = *m_pDevice.Get();
    // Quads simply cover one another in drawing order, so no depth test is needed. These states
    // are set once; SetBlend changes those that differ between draws.
    device.SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    // With lighting on and no light set, draws without shaders would come out black.
    device.SetRenderState(D3DRS_LIGHTING, FALSE);
    device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // A factor of 1 in all channels takes the source whole and nothing of the destination, so
    // image draws overwrite what is there although blending stays on.
    device.SetRenderState(D3DRS_BLENDFACTOR, 0xFFFFFFFF);
    device.SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device.SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    // The frame's top and left edges must not blend with the far side of the texture.
    device.SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device.SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);

    const auto code = [](const ComPtr<ID3DXBuffer>& buffer) {
        return static_cast<const DWORD*>(buffer->GetBufferPointer());
    };
    if (FAILED(device.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, m_pBackBuffer.Put())))
        return "GetBackBuffer";
    // StretchRect accepts surfaces of the default pool, which is why the upload surface is made
    // there.
    if (FAILED(device.CreateOffscreenPlainSurface(kGpuTextureSide, kGpuTextureSide, D3DFMT_YUY2,
                                                  D3DPOOL_DEFAULT, m_pYuy2Surface.Put(), nullptr))) {
        return "CreateSurface";
    }
    // StretchRect can write into a texture only if it is a render target.
    if (FAILED(device.CreateTexture(kGpuTextureSide, kGpuTextureSide, 1, D3DUSAGE_RENDERTARGET,
                                    D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, m_pTexture.Put(), nullptr))) {
        return "CreateTexture";
    }
    // The texture stays bound for the device's life. Board draws ignore it by disabling the
    // texture stage.
    if (FAILED(device.SetTexture(0, m_pTexture.Get()))) return "SetTexture";
    if (FAILED(CreateQuadBuffer<ImageVertex>(device, m_pImageVertices))) return "CreateImageVertexBuffer";
    if (FAILED(CreateQuadBuffer<BoardVertex>(device, m_pBoardVertices))) return "CreateBoardVertexBuffer";
    if (FAILED(device.CreateVertexShader(code(shaders.vertexCode), m_pVertexShader.Put())))
        return "CreateVertexShader";
    if (FAILED(device.CreatePixelShader(code(shaders.pixelCode), m_pPixelShader.Put())))
        return "CreatePixelShader";
    return nullptr;
}

// A frame larger than the texture is cut at the right and bottom, not scaled. Widths are rounded
// down to even: 5 becomes 4, and 1 becomes 0, which is refused.
bool GpuDevice::FisheyeV2_UploadFrame(ConstYuy2View frame) {
    // YUY2 pixels come in pairs, and a card may refuse to copy half of one.
    const Size size{std::min(frame.width, kGpuTextureSide) & ~1, std::min(frame.height, kGpuTextureSide)};
    D3DLOCKED_RECT locked{};
    if (frame.IsEmpty() || size.IsEmpty() ||
        FAILED(m_pYuy2Surface->LockRect(&locked, nullptr, D3DLOCK_DISCARD | D3DLOCK_NO_DIRTY_UPDATE))) {
        return false;
    }
    const auto pitch = static_cast<size_t>(locked.Pitch);
    for (int y = 0; y < size.height; ++y) {
        // The surface's pitch can differ from the frame's row length, so rows are copied singly,
        // and the shorter length keeps the copy within both.
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + pitch * y, frame.Row(y),
                    std::min(frame.RowBytes(), pitch));
    }
    m_pYuy2Surface->UnlockRect();
    // Later draws use this to find the part of the texture that holds picture; the rest is stale
    // or unset.
    m_frameSize = size;

    ComPtr<IDirect3DSurface9> level;
    // Source and destination are the same rectangle, so nothing is scaled and point filtering is
    // enough.
    const RECT area = ToRECT(Rect::Of(size));
    return SUCCEEDED(m_pTexture->GetSurfaceLevel(0, level.Put())) &&
           SUCCEEDED(m_pDevice->StretchRect(m_pYuy2Surface.Get(), &area, level.Get(), &area, D3DTEXF_POINT));
}

bool GpuDevice::FisheyeV2_DrawImage(const Rect& viewport) {
    return FisheyeV2_FillImageVertexBuffer(InTextureUnits(m_frameSize.width),
                                           InTextureUnits(m_frameSize.height)) &&
           SetShaders(nullptr, nullptr) &&
           SetBlend(D3DTOP_MODULATE, D3DBLEND_BLENDFACTOR, D3DBLEND_INVBLENDFACTOR) && DrawQuad(viewport);
}

// Alpha 100 with red 255 over a pixel of red 50 gives about 100 + 30 = 130.
bool GpuDevice::FisheyeV2_DrawBoard(const Rect& viewport, uint8_t red, uint8_t alpha) {
    return FisheyeV2_FillBoardVertexBuffer(D3DCOLOR_ARGB(alpha, red, 0, 0)) && SetShaders(nullptr, nullptr) &&
           SetBlend(D3DTOP_DISABLE, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA) && DrawQuad(viewport);
}

bool GpuDevice::FisheyeV2_DrawDewarped(const Rect& viewport, FEGPUView& view) {
    if (viewport.IsEmpty()) return false;
    // A negative zoom marks a panorama, which has no corner rays to keep inside the circle. The
    // clamp must precede SetConstants, which computes the rays from the same view, and the caller
    // reads the turned pan and tilt back from it.
    if (view.zoom >= 0) ClampGpuView(view, viewport.Extent());
    return FisheyeV2_FillImageVertexBuffer(1, 1) && SetShaders(m_pVertexShader.Get(), m_pPixelShader.Get()) &&
           SetBlend(D3DTOP_MODULATE, D3DBLEND_BLENDFACTOR, D3DBLEND_INVBLENDFACTOR) &&
           SetConstants(view, viewport.Extent()) && DrawQuad(viewport);
}

bool GpuDevice::FisheyeV2_ReadBackBuffer(Point corner, RgbView destination) {
    const Rect area = Clip(Rect::At(corner, destination.Extent()), m_backBufferSize);
    // A negative corner is refused because clipping would move the start to 0 and so shift the
    // picture within the destination.
    if (destination.IsEmpty() || corner.x < 0 || corner.y < 0 || area.IsEmpty()) return false;

    const RECT lockArea = ToRECT(area);
    D3DLOCKED_RECT locked{};
    if (FAILED(m_pBackBuffer->LockRect(&locked, &lockArea, D3DLOCK_READONLY))) return false;
    for (int y = 0; y < area.Height(); ++y) {
        // pBits points at the top left of the locked rectangle, so the corner must not be added
        // again.
        const auto* const row =
            static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(locked.Pitch) * y;
        // Rows are placed from the destination's full height: with 100 rows of which 60 lie
        // inside, row 0 goes to 99 and row 59 to 40, leaving 0 to 39 untouched.
        CopyBgraToBgr({row, area.Width(), 1}, {destination.Row(destination.height - 1 - y), area.Width(), 1});
    }
    m_pBackBuffer->UnlockRect();
    return true;
}

bool GpuDevice::FisheyeV2_Present(const Rect& area, HWND window) {
    const Rect inside = Clip(area, m_backBufferSize);
    const RECT rect = ToRECT(inside);
    // Without a window of its own the picture would land on the device's.
    if (!window || inside.IsEmpty()) return false;
    const HRESULT result = m_pDevice->Present(&rect, &rect, window, nullptr);
    // The loss is just flagged, since the object cannot replace itself while a caller is using it.
    if (result == D3DERR_DEVICELOST) g_bGpuNeedsCare = true;
    return SUCCEEDED(result);
}

// The back buffer can be locked only when the card has done all that was asked of it.
void GpuDevice::FinishPresents() {
    // Locking one pixel is enough to wait for the card; its value is not read.
    const RECT pixel{0, 0, 1, 1};
    D3DLOCKED_RECT locked{};
    if (SUCCEEDED(m_pBackBuffer->LockRect(&locked, &pixel, D3DLOCK_READONLY))) m_pBackBuffer->UnlockRect();
}

bool GpuDevice::FisheyeV2_FillImageVertexBuffer(float right, float bottom) {
    // Positions run from -1 to 1 with y upwards, texture coordinates from 0 with v downwards,
    // hence (-1, 1) pairs with (0, 0). The transforms keep their identity defaults, so these
    // corners are the viewport's.
    return SelectQuad<ImageVertex>(
        *m_pDevice.Get(), *m_pImageVertices.Get(),
        {{{-1, 1, 0, 0, 0}, {1, 1, 0, right, 0}, {-1, -1, 0, 0, bottom}, {1, -1, 0, right, bottom}}});
}

bool GpuDevice::FisheyeV2_FillBoardVertexBuffer(D3DCOLOR colour) {
    return SelectQuad<BoardVertex>(
        *m_pDevice.Get(), *m_pBoardVertices.Get(),
        {{{-1, 1, 0, colour}, {1, 1, 0, colour}, {-1, -1, 0, colour}, {1, -1, 0, colour}}});
}

// Null for both selects the fixed-function pipeline, which takes vertices without a colour as
// white.
bool GpuDevice::SetShaders(IDirect3DVertexShader9* vertex, IDirect3DPixelShader9* pixel) {
    return SUCCEEDED(m_pDevice->SetVertexShader(vertex)) && SUCCEEDED(m_pDevice->SetPixelShader(pixel));
}

// Modulating with white leaves the texture's colour unchanged, while D3DTOP_DISABLE passes the
// vertex colour on without the texture.
bool GpuDevice::SetBlend(D3DTEXTUREOP colour, D3DBLEND source, D3DBLEND destination) {
    return SUCCEEDED(m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, colour)) &&
           SUCCEEDED(m_pDevice->SetRenderState(D3DRS_SRCBLEND, source)) &&
           SUCCEEDED(m_pDevice->SetRenderState(D3DRS_DESTBLEND, destination));
}

bool GpuDevice::SetConstants(const FEGPUView& view, Size viewport) {
    IDirect3DDevice9* const device = m_pDevice.Get();
    // Constants are found by name, so a name that the pixel shader lacks makes the draw fail.
    const auto set = [&](const char* name, std::initializer_list<float> values) {
        return SUCCEEDED(
            m_constants.SetFloatArray(device, name, values.begin(), static_cast<UINT>(values.size())));
    };

    const bool panorama = view.zoom < 0;
    // The texture is square, so one scale serves both axes and the lens circle stays a circle.
    if (!set("fisheye",
             {InTextureUnits(view.centreX), InTextureUnits(view.centreY), InTextureUnits(view.radius)}) ||
        !set("image", {0, 0, InTextureUnits(m_frameSize.width), InTextureUnits(m_frameSize.height)}) ||
        FAILED(m_constants.SetInt(device, "mount", static_cast<int>(view.mount))) ||
        FAILED(m_constants.SetBool(device, "panorama", panorama))) {
        return false;
    }
    if (panorama) {
        return set("panorama_fov", {InDegrees(view.fovAcross), InDegrees(view.fovDown)}) &&
               set("ptz", {InDegrees(view.pan), InDegrees(view.tilt), InDegrees(view.zoom)});
    }

    constexpr const char* kCornerNames[] = {"rect[0]", "rect[1]", "rect[2]", "rect[3]"};
    // The rays depend on the viewport's shape as well as the view. The unclipped size is used
    // here, even if DrawQuad then clips the viewport.
    const auto rays = CornerRays(view, viewport);
    for (size_t i = 0; i < rays.size(); ++i) {
        if (!set(kCornerNames[i], {rays[i].x, rays[i].y, rays[i].z})) return false;
    }
    return true;
}

// The quad fills whatever viewport is left after clipping, so a picture that reaches out is
// squeezed, not cropped: 404 rows with room for 400 are drawn in 400.
bool GpuDevice::DrawQuad(const Rect& viewport) {
    // The card rejects a viewport that reaches out of the back buffer.
    const Rect inside = Clip(viewport, m_backBufferSize);
    if (inside.IsEmpty() || FAILED(m_pDevice->BeginScene())) return false;
    const D3DVIEWPORT9 port{static_cast<DWORD>(inside.left),
                            static_cast<DWORD>(inside.top),
                            static_cast<DWORD>(inside.Width()),
                            static_cast<DWORD>(inside.Height()),
                            0,
                            1};
    const bool drawn = SUCCEEDED(m_pDevice->SetViewport(&port)) &&
                       SUCCEEDED(m_pDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2));
    // A scene that was begun has to be ended even if the draw failed, or the next BeginScene would
    // fail.
    m_pDevice->EndScene();
    return drawn;
}

}  // namespace orbilens
