#pragma once

#include <windows.h>

#include <d3d9.h>
#include <d3dx9shader.h>

#include <cstdint>
#include <memory>

#include "render/core/image.h"
#include "render/core/view_types.h"
#include "support/handles.h"

namespace orbilens {

// These outlive any one device.
struct CompiledShaders {
    ComPtr<ID3DXBuffer> vertexCode;
    ComPtr<ID3DXBuffer> pixelCode;
    ComPtr<ID3DXConstantTable> pixelConstants;
};

// A Direct3D device with everything that lives and dies with it. Losing it is routine: the object is
// thrown away and another one made. Every caller holds g_hGpuMutex. Rectangles are in back-buffer pixels.
class GpuDevice {
public:
    // Null, after a trace of the step that failed, when the card cannot do it.
    static std::unique_ptr<GpuDevice> Create(IDirect3D9& direct3D, const CompiledShaders& shaders,
                                             Size backBuffer);

    Size BackBufferSize() const { return m_backBufferSize; }
    HRESULT TestCooperativeLevel() const { return m_pDevice->TestCooperativeLevel(); }

    // Puts a frame into the top left of the texture. The card converts it to RGB.
    bool FisheyeV2_UploadFrame(ConstYuy2View frame);

    // Draws the whole uploaded frame as it is.
    bool FisheyeV2_DrawImage(const Rect& viewport);
    // Blends a shade of red over what is there; an opaque one of 0 clears to black.
    bool FisheyeV2_DrawBoard(const Rect& viewport, uint8_t red, uint8_t alpha);
    // Draws one view of the uploaded frame. A perspective view is first turned back inside the lens circle.
    bool FisheyeV2_DrawDewarped(const Rect& viewport, FEGPUView& view);

    // Copies the area that starts at `corner` and has the destination's size, bottom row first. What lies
    // outside the back buffer is left as it is.
    bool FisheyeV2_ReadBackBuffer(Point corner, RgbView destination);

    // Shows `area` at the same place of a window.
    bool FisheyeV2_Present(const Rect& area, HWND window);
    void FinishPresents();

private:
    GpuDevice(ID3DXConstantTable& constants, Size backBuffer)
        : m_constants(constants), m_backBufferSize(backBuffer) {}

    const char* CreateObjects(IDirect3D9& direct3D, const CompiledShaders& shaders);
    bool FisheyeV2_FillImageVertexBuffer(float right, float bottom);
    bool FisheyeV2_FillBoardVertexBuffer(D3DCOLOR colour);
    bool SetShaders(IDirect3DVertexShader9* vertex, IDirect3DPixelShader9* pixel);
    bool SetBlend(D3DTEXTUREOP colour, D3DBLEND source, D3DBLEND destination);
    bool SetConstants(const FEGPUView& view, Size viewport);
    bool DrawQuad(const Rect& viewport);

    ID3DXConstantTable& m_constants;
    const Size m_backBufferSize;
    Size m_frameSize;  // of the last upload

    ComPtr<IDirect3DDevice9> m_pDevice;
    ComPtr<IDirect3DSurface9> m_pBackBuffer;
    ComPtr<IDirect3DSurface9> m_pYuy2Surface;
    ComPtr<IDirect3DTexture9> m_pTexture;
    ComPtr<IDirect3DVertexBuffer9> m_pImageVertices;
    ComPtr<IDirect3DVertexBuffer9> m_pBoardVertices;
    ComPtr<IDirect3DVertexShader9> m_pVertexShader;
    ComPtr<IDirect3DPixelShader9> m_pPixelShader;
};

}  // namespace orbilens
