#include "display/gdi_display.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "display/pixels/scale.h"

namespace display {
namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = -1;

// The distance between two coordinates, however wild they are.
int Distance(LONG from, LONG to) {
    return static_cast<int>(std::min<int64_t>(std::abs(int64_t{to} - from), INT32_MAX));
}

// The rows of a device-independent bitmap fill whole 32-bit words.
size_t BitmapStride(int width) {
    return (static_cast<size_t>(width) * kRgbBytes + 3) & ~size_t{3};
}

bool Show(HWND window, int x, int y, ConstRgbPlane bitmap) {
    // A null window would give the device context of the screen.
    const HDC dc = window ? GetDC(window) : nullptr;
    if (!dc) return false;

    const auto [width, height] = bitmap.size;
    const BITMAPINFO info{{.biSize = sizeof(BITMAPINFOHEADER),
                           .biWidth = width,
                           .biHeight = -height,  // the first row at the top
                           .biPlanes = 1,
                           .biBitCount = 24,
                           .biCompression = BI_RGB}};
    // The caller has said whether to mirror; a right-to-left window must not do it once more.
    const DWORD layout = GetLayout(dc);
    if (layout & LAYOUT_RTL) SetLayout(dc, 0);
    const int rows =
        SetDIBitsToDevice(dc, x, y, width, height, 0, 0, 0, height, bitmap.pixels, &info, DIB_RGB_COLORS);
    if (layout & LAYOUT_RTL) SetLayout(dc, layout);
    ReleaseDC(window, dc);
    return rows > 0;
}

}  // namespace

bool GdiDisplay::Init(HWND window) {
    Uninit();
    if (!IsWindow(window)) return false;
    m_state = State::Initialized;
    return true;
}

bool GdiDisplay::IsInitialized(int) {
    return m_state != State::New;
}

void GdiDisplay::Uninit() {
    ReleaseSurface(1);
    m_state = State::New;
}

int GdiDisplay::Open() {
    if (m_state == State::New) return kFailure;
    m_state = State::Open;
    return kSuccess;
}

int GdiDisplay::CreateSurface(int format, int width, int height, int) {
    if (m_state != State::Open || format != kZanFormatRgb24) return kFailure;
    return m_surface.Resize({width, height}) ? kSuccess : kFailure;
}

void GdiDisplay::ReleaseSurface(int) {
    m_surface.Release();
    m_bitmap.Release();
}

int GdiDisplay::PutImage(HWND, const ZanImage* image, int step, int pixelFormat, const RECT* source, int) {
    if (!image || pixelFormat != kZanPixelsRgb24) return kFailure;
    if (step < 0 || step >= std::ssize(kZanDownScaleSteps)) return kFailure;
    const ConstRgbView whole{image->pixels, image->width, image->height};
    if (!whole.pixels || !IsValidImageSize(whole.Extent())) return kFailure;

    const ZanDivisors divisors = kZanDownScaleSteps[step];
    const Size reduced{whole.width / divisors.width, whole.height / divisors.height};
    const RgbPlane part = PartOfSurface(source);
    if (!part.pixels || part.size != reduced) return kFailure;

    ScaleRgb(m_kernels, ConstRgbPlane::Of(whole), image->bottomUp ? part.UpsideDown() : part);
    return kSuccess;
}

// GDI's own stretching is either coarse or slow, and shifts a mirrored picture by a pixel. So it is given a
// bitmap that needs neither.
int GdiDisplay::Blit(HWND window, const RECT* source, const RECT* destination, int) {
    const RgbPlane part = PartOfSurface(source);
    if (!part.pixels || !destination || destination->bottom < destination->top) return kFailure;
    const auto [left, top, right, bottom] = *destination;
    const Size size{Distance(left, right), Distance(top, bottom)};
    if (!IsValidImageSize(size)) return kFailure;
    const size_t stride = BitmapStride(size.width);
    if (!m_bitmap.Reserve(stride * size.height)) return kFailure;

    const RgbPlane bitmap{m_bitmap.Data(), size, static_cast<ptrdiff_t>(stride)};
    ScaleRgb(m_kernels, part, bitmap);
    if (left > right) Mirror(bitmap);
    return Show(window, std::min(left, right), top, bitmap) ? kSuccess : kFailure;
}

RgbPlane GdiDisplay::PartOfSurface(const RECT* part) {
    const RgbView surface = m_surface.View();
    if (!part || IsRectEmpty(part)) return {};
    if (part->left < 0 || part->top < 0 || part->right > surface.width || part->bottom > surface.height)
        return {};
    return {surface.Row(part->top) + part->left * kRgbBytes,
            {part->right - part->left, part->bottom - part->top},
            RgbPlane::Of(surface).stride};
}

}  // namespace display
