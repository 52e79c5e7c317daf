#pragma once

#include <windows.h>

#include "render/present/picture_sink.h"

class ZanDDraw;

namespace orbilens {

// How the display library reduces an image before it stretches it over the destination.
struct DownScale {
    int step = 0;
    Size size;  // what the step leaves of the image

    bool operator==(const DownScale&) const = default;
};

// A mirrored destination has a negative width, and so gets the whole image.
DownScale ChooseDownScale(Size image, Size destination);

// Owns one display object of the display library, with a surface that grows to the largest image.
// It serves one thread at a time.
class CZanDDrawManager2 {
public:
    CZanDDrawManager2() = default;
    CZanDDrawManager2(const CZanDDrawManager2&) = delete;
    CZanDDrawManager2& operator=(const CZanDDrawManager2&) = delete;
    ~CZanDDrawManager2() { Release(); }

    bool EnsureSurface(HWND window, Size size);

    // Shows the picture upright, and mirrored when the destination's left > right.
    bool Draw(HWND window, const Picture& picture, const Rect& destination);

    void Release();

private:
    ZanDDraw* m_pDisplay = nullptr;
    Size m_surface;  // empty while there is none
};

}  // namespace orbilens
