/*
 * Has the library dewarp each frame, converts the result to 24-bit colour and paints it stretched
 * over a child window. DewarpAndShow prepares the picture on the frame thread and puts it into
 * m_picture, then invalidates the window, which leads to WM_PAINT and Paint. The mutex guards
 * m_picture, which Paint and LastPicture read.
 */
#include "wide_angle_view.h"

#include <algorithm>
#include <stdexcept>

namespace host {
namespace {

constexpr wchar_t kClassName[] = L"OrbilensExampleWideAngle";

// BT.601, limited range. The width is even.
void DecodeYuy2(const std::vector<uint8_t>& yuy2, std::vector<uint8_t>& rgb) {
    // The output needs three bytes for every two of input.
    uint8_t* out = rgb.data();
    for (size_t at = 0; at < yuy2.size(); at += 2) {
        // Fixed point with 8 fractional bits; the 128 rounds. Without chroma, luma 16 gives 128 >>
        // 8 = 0 and 235 gives 65390 >> 8 = 255.
        const int luma = 298 * (yuy2[at] - 16) + 128;
        // Two pixels share four bytes. For the second pixel of the second group, at is 6, so U
        // comes from byte 5 and V from byte 7.
        const int u = yuy2[at / 4 * 4 + 1] - 128;
        const int v = yuy2[at / 4 * 4 + 3] - 128;
        // The order is blue, green, red, as in FE_FMT_RGB24 and Windows bitmaps.
        for (const int chroma : {516 * u, -100 * u - 208 * v, 409 * v}) {
            *out++ = static_cast<uint8_t>(std::clamp((luma + chroma) >> 8, 0, 255));
        }
    }
}

}  // namespace

WideAngleView::WideAngleView(HWND parent) {
    const WNDCLASSW windowClass = {.style = CS_HREDRAW | CS_VREDRAW,
                                   .lpfnWndProc = WindowProcedure,
                                   .hInstance = GetModuleHandleW(nullptr),
                                   .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                                   .lpszClassName = kClassName};
    // For a second view this fails because the class exists already, and CreateWindowW uses that
    // one.
    RegisterClassW(&windowClass);
    m_window = CreateWindowW(kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                             windowClass.hInstance, nullptr);
    if (!m_window) throw std::runtime_error("cannot make a window");
    // Messages sent during CreateWindowW come before this, so WindowProcedure has to cope with a
    // null pointer.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void WideAngleView::DewarpAndShow(IFishEye& fishEye, int camera, const Frame& frame) {
    const auto [width, height] = frame.size;
    const bool isYuy2 = frame.format == FE_FMT_YUV;
    m_dewarped.resize(static_cast<size_t>(width) * height * (isYuy2 ? 2 : 3));
    fishEye.WideAngleInput(camera, frame.pixels, m_dewarped.data(), width, height, frame.format, 0);

    // Built outside the lock, so that painting waits only for the move below.
    Picture picture(frame.size);
    if (isYuy2) {
        DecodeYuy2(m_dewarped, picture.bytes);
    } else {
        picture.bytes = m_dewarped;
    }
    const std::lock_guard lock(m_mutex);
    m_picture = std::move(picture);
    InvalidateRect(m_window, nullptr, FALSE);
}

Picture WideAngleView::LastPicture() const {
    const std::lock_guard lock(m_mutex);
    return m_picture;
}

LRESULT CALLBACK WideAngleView::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* self = reinterpret_cast<WideAngleView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    // BeginPaint also marks the window as valid; without it WM_PAINT would keep coming.
    self->Paint(BeginPaint(window, &paint));
    EndPaint(window, &paint);
    return 0;
}

void WideAngleView::Paint(HDC dc) const {
    RECT client;
    GetClientRect(m_window, &client);
    const std::lock_guard lock(m_mutex);
    const auto [width, height] = m_picture.size;

    // The rows of a bitmap fill whole 32-bit words.
    const size_t stride = (m_picture.RowBytes() + 3) / 4 * 4;
    // The padded rows need a buffer of their own: a row of 4098 bytes takes 4100 here.
    std::vector<uint8_t> bits(stride * height);
    for (int y = 0; y < height; ++y) std::copy_n(m_picture.Row(y), m_picture.RowBytes(), &bits[stride * y]);
    // The negative height says that the top row comes first.
    const BITMAPINFO topDown = {{sizeof topDown.bmiHeader, width, -height, 1, 24}};
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, width, height, bits.data(), &topDown,
                  DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace host
