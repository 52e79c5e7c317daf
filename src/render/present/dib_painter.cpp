#include "render/present/dib_painter.h"

#include <cstring>

namespace orbilens {
namespace {

// Wine's DrawDib keeps the handles of a process in one unguarded list, which two threads can tie into a
// loop. So handles come and go only while nobody draws. No other lock is taken inside this one.
SRWLOCK g_drawDibHandles = SRWLOCK_INIT;

HDRAWDIB OpenDrawDib() {
    AcquireSRWLockExclusive(&g_drawDibHandles);
    const HDRAWDIB handle = DrawDibOpen();
    ReleaseSRWLockExclusive(&g_drawDibHandles);
    return handle;
}

}  // namespace

void DibPainter::CloseDrawDib(HDRAWDIB handle) {
    AcquireSRWLockExclusive(&g_drawDibHandles);
    DrawDibClose(handle);
    ReleaseSRWLockExclusive(&g_drawDibHandles);
}

void DibPainter::Draw(HWND window, const Rect& destination, const Picture& picture) {
    const ClientDC dc(window);
    Draw(dc, destination, picture);
}

void DibPainter::Draw(HDC dc, const Rect& destination, const Picture& picture) {
    if (!dc || picture.pixels.IsEmpty() || destination.IsEmpty()) return;
    if (!m_hDrawDib) m_hDrawDib.reset(OpenDrawDib());
    const uint8_t* const bits = AsDib(picture);
    if (!m_hDrawDib || !bits) return;

    BITMAPINFOHEADER header{.biSize = sizeof header,
                            .biWidth = picture.pixels.width,
                            .biHeight = picture.pixels.height,
                            .biPlanes = 1,
                            .biBitCount = 24,
                            .biCompression = BI_RGB};
    // The default mode combines the pixels that it drops with those that it keeps, which garbles colours.
    SetStretchBltMode(dc, COLORONCOLOR);
    AcquireSRWLockShared(&g_drawDibHandles);
    DrawDibDraw(m_hDrawDib.get(), dc, destination.left, destination.top, destination.Width(),
                destination.Height(), &header, const_cast<uint8_t*>(bits), 0, 0, header.biWidth,
                header.biHeight, 0);
    ReleaseSRWLockShared(&g_drawDibHandles);
}

void DibPainter::Release() {
    m_hDrawDib.reset();
    m_dib.Release();
}

// DrawDib takes only bottom-up rows of whole 32-bit words. A picture in that form is not copied.
const uint8_t* DibPainter::AsDib(const Picture& picture) {
    const ConstRgbView& image = picture.pixels;
    const bool bottomUp = picture.order == RowOrder::BottomUp;
    const size_t stride = (image.RowBytes() + 3) & ~size_t{3};
    if (bottomUp && stride == image.RowBytes()) return image.pixels;

    if (!m_dib.Reserve(stride * image.height)) return nullptr;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(m_dib.Data() + stride * y, image.Row(bottomUp ? y : image.height - 1 - y),
                    image.RowBytes());
    }
    return m_dib.Data();
}

}  // namespace orbilens
