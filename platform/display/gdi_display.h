#pragma once

#include "display/pixels/plane.h"
#include "display/pixels/row_kernels.h"
#include "display/zan_ddraw.h"

namespace display {

// The display object. Its surface is plain memory, and it holds no GDI object between two calls.
class GdiDisplay final : public ZanDDraw {
public:
    explicit GdiDisplay(const RowKernels& kernels) : m_kernels(kernels) {}

    void Uninit() override;
    int Open() override;
    int CreateSurface(int format, int width, int height, int flags) override;
    void ReleaseSurface(int surfaces) override;
    int PutImage(HWND window, const ZanImage* image, int step, int pixelFormat, const RECT* source,
                 int surfaces) override;
    int Blit(HWND window, const RECT* source, const RECT* destination, int surfaces) override;
    bool IsInitialized(int surfaces) override;
    bool Init(HWND window) override;

private:
    enum class State { New, Initialized, Open };

    // Without pixels when the rectangle is empty or not wholly inside the surface.
    RgbPlane PartOfSurface(const RECT* part);

    const RowKernels& m_kernels;
    State m_state = State::New;
    orbilens::RgbImage m_surface;
    orbilens::Buffer m_bitmap;  // what Blit hands to GDI
};

}  // namespace display
