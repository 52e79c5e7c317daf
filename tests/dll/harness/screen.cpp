/*
 * Captures parts of the screen through GDI and polls them until a test accepts what they show.
 * WaitForStillScreen is WaitForScreen with a test that remembers the previous capture and the time
 * of the last change.
 */
#include "dll/harness/screen.h"

#include "dll/harness/wait.h"

namespace harness {

Rect ScreenArea(HWND window) {
    RECT area = {};
    GetClientRect(window, &area);
    // The rectangle is converted in place as two points, its top left and bottom right corners.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return {area.left, area.top, area.right, area.bottom};
}

Picture Capture(Rect area) {
    const Size size = area.Extent();
    // The negative height puts the top row first, as in Picture. Rows of 32-bit pixels have no
    // padding, so y * width + x finds a pixel.
    const BITMAPINFO format = {{sizeof(BITMAPINFOHEADER), size.width, -size.height, 1, 32, BI_RGB}};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return {};

    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size.width, size.height, screen, area.left, area.top, SRCCOPY);
    // GDI may still hold the copy in its batch, and the bits are read directly below.
    GdiFlush();
    const Picture picture(size, [&](Point point) {
        const RGBQUAD pixel = static_cast<const RGBQUAD*>(bits)[point.y * size.width + point.x];
        return Rgb(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
    });
    // The bitmap is still selected into this context, so the context has to go before the bitmap
    // can be deleted.
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    return picture;
}

Picture WaitForScreen(HWND window, const PictureTest& test, const std::function<void()>& meanwhile) {
    constexpr Duration kTimeToDraw(30);
    Picture picture;
    const bool passed = WaitUntil([&] {
        if (meanwhile) meanwhile();
        PumpFor(kTimeToDraw);
        picture = Capture(window);
        return test(picture);
    });
    if (!passed) ADD_FAILURE() << "The awaited picture did not come. The screen shows " << picture;
    return picture;
}

Picture WaitForStillScreen(HWND window, const std::function<void()>& meanwhile) {
    constexpr ULONGLONG kStillMs = 500;
    Picture last;
    ULONGLONG lastChange = GetTickCount64();
    const auto isStill = [&](const Picture& picture) {
        // A capture that differs from the last one restarts the clock, and so does the first
        // capture unless it is empty.
        if (picture == last) return GetTickCount64() - lastChange >= kStillMs;
        last = picture;
        lastChange = GetTickCount64();
        return false;
    };
    return WaitForScreen(window, isStill, meanwhile);
}

}  // namespace harness
