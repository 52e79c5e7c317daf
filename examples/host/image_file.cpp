/*
 * Moves pixels between the program's Picture and the outside world: picture files in, PNG files
 * out, and a rectangle of the screen. A 24-bit GDI+ bitmap stands in the middle each time, and
 * VisitRows copies its rows to or from a Picture. LoadPicture, SavePng and CaptureScreen each
 * start GDI+ for their own duration, and declare that object before their bitmaps so that it is
 * destroyed after them.
 */
#include "image_file.h"

#include <objidl.h>
// GDI+ needs the declarations of COM before its own.
#include <gdiplus.h>

#include <algorithm>
#include <stdexcept>

#include "text.h"

namespace host {
namespace {

// Bitmap::Save picks the file format by the encoder's class id, not by the ending of the path.
constexpr CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// GDI+ runs for as long as any of these exists.
class GdiPlus {
public:
    GdiPlus() {
        const Gdiplus::GdiplusStartupInput input;
        // A constructor that throws leaves no object, so the destructor never shuts down a GDI+
        // that did not start.
        if (Gdiplus::GdiplusStartup(&m_token, &input, nullptr) != Gdiplus::Ok) {
            throw std::runtime_error("cannot start GDI+");
        }
    }
    ~GdiPlus() { Gdiplus::GdiplusShutdown(m_token); }
    // A copy would shut down the same token a second time.
    GdiPlus(const GdiPlus&) = delete;
    GdiPlus& operator=(const GdiPlus&) = delete;

private:
    ULONG_PTR m_token = 0;
};

Size SizeOf(Gdiplus::Bitmap& bitmap) {
    return {static_cast<int>(bitmap.GetWidth()), static_cast<int>(bitmap.GetHeight())};
}

// Calls visit(y, pixels) for each row of a bitmap, whose rows may have gaps between them.
void VisitRows(Gdiplus::Bitmap& bitmap, Gdiplus::ImageLockMode mode, const auto& visit) {
    const Size size = SizeOf(bitmap);
    const Gdiplus::Rect whole(0, 0, size.width, size.height);
    Gdiplus::BitmapData data;
    if (bitmap.LockBits(&whole, mode, PixelFormat24bppRGB, &data) != Gdiplus::Ok) {
        throw std::runtime_error("cannot get at the pixels of a picture");
    }
    // Stride counts the padding that ends a row on a multiple of four bytes: 5 pixels fill 15
    // bytes, but the next row starts 16 bytes on.
    for (int y = 0; y < size.height; ++y) visit(y, static_cast<uint8_t*>(data.Scan0) + y * data.Stride);
    bitmap.UnlockBits(&data);
}

Picture ToPicture(Gdiplus::Bitmap& bitmap) {
    Picture picture(SizeOf(bitmap));
    VisitRows(bitmap, Gdiplus::ImageLockModeRead,
              [&](int y, const uint8_t* row) { std::copy_n(row, picture.RowBytes(), picture.Row(y)); });
    return picture;
}

}  // namespace

Picture LoadPicture(const std::string& path, Size (*chooseSize)(Size own)) {
    // Asked first, so that a wrong path gets a message of its own.
    if (GetFileAttributesW(Widen(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
        throw std::runtime_error("cannot find '" + path + "'");
    }
    const GdiPlus gdiPlus;
    Gdiplus::Bitmap file(Widen(path).c_str());
    if (file.GetLastStatus() != Gdiplus::Ok)
        throw std::runtime_error("cannot read '" + path + "' as a picture");

    const Size size = chooseSize(SizeOf(file));
    Gdiplus::Bitmap scaled(size.width, size.height, PixelFormat24bppRGB);
    // Drawing scales the picture and turns its pixel format into 24 bits in one step. The
    // temporary Graphics is gone before ToPicture locks the bitmap.
    if (Gdiplus::Graphics(&scaled).DrawImage(&file, 0, 0, size.width, size.height) != Gdiplus::Ok) {
        throw std::runtime_error("cannot decode '" + path + "'");
    }
    return ToPicture(scaled);
}

void SavePng(const Picture& picture, const std::string& path) {
    const GdiPlus gdiPlus;
    Gdiplus::Bitmap bitmap(picture.size.width, picture.size.height, PixelFormat24bppRGB);
    VisitRows(bitmap, Gdiplus::ImageLockModeWrite,
              [&](int y, uint8_t* row) { std::copy_n(picture.Row(y), picture.RowBytes(), row); });
    if (bitmap.Save(Widen(path).c_str(), &kPngEncoder, nullptr) != Gdiplus::Ok) {
        throw std::runtime_error("cannot write '" + path + "'");
    }
}

Picture CaptureScreen(RECT area) {
    const Size size = {area.right - area.left, area.bottom - area.top};
    const GdiPlus gdiPlus;
    Gdiplus::Bitmap bitmap(size.width, size.height, PixelFormat24bppRGB);
    {
        // This scope ends the drawing, device context included, before ToPicture locks the bitmap.
        Gdiplus::Graphics graphics(&bitmap);
        const HDC target = graphics.GetHDC();
        const HDC screen = GetDC(nullptr);
        BitBlt(target, 0, 0, size.width, size.height, screen, area.left, area.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
        graphics.ReleaseHDC(target);
    }
    return ToPicture(bitmap);
}

}  // namespace host
