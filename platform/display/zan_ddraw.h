// The display library, ZanDDrawV2.dll: a display object, a colour converter and a scaler.
//
// YUY2 is Y0 U Y1 V, BT.601 limited range; RGB24 is blue, green, red. Rows follow each other without gaps,
// whatever the width, and every operation keeps their order. Source and destination must not overlap.
// Nothing throws, and an operation whose arguments make no sense writes nothing.
#pragma once

#include <windows.h>

#include <cstdint>

#ifdef ZanDDrawV2_EXPORTS
#define ZAN_DDRAW_API extern "C" __declspec(dllexport)
#else
#define ZAN_DDRAW_API extern "C" __declspec(dllimport)
#endif

// An object is made and released with the id of its kind.
constexpr int kZRColorId = 0x83001;
constexpr int kZRScaleId = 0x83003;
constexpr int kZanDDrawId = 0x83006;

// Formats of the scaler and of a surface.
constexpr int kZanFormatYuy2 = 2;
constexpr int kZanFormatRgb24 = 6;

// The one pixel format of ZanDDraw::PutImage.
constexpr int kZanPixelsRgb24 = 26;

// What each down-scale step of ZanDDraw::PutImage divides the width and the height by.
struct ZanDivisors {
    int width;
    int height;
};
constexpr ZanDivisors kZanDownScaleSteps[] = {{1, 1}, {2, 2}, {4, 4}, {2, 1}, {4, 2}, {1, 2}, {8, 8}, {8, 4}};

// An image carries its size, because a step drops the remainders: the reduced size does not tell it.
struct ZanImage {
    const uint8_t* pixels;
    int width;
    int height;
    bool bottomUp = false;  // its last row comes first
};

// Shows images in a window. It serves one thread at a time, which need not be the window's, and never waits
// for the window's thread. Where a result is an int, a negative one is a failure. `surfaces` is always 1.
class ZanDDraw {
public:
    virtual void Uninit() = 0;
    virtual int Open() = 0;
    // The format is kZanFormatRgb24; `flags` is 0.
    virtual int CreateSurface(int format, int width, int height, int flags) = 0;
    virtual void ReleaseSurface(int surfaces) = 0;
    // Fills `source`, a rectangle of the surface that has the size which the step leaves of the image.
    virtual int PutImage(HWND window, const ZanImage* image, int step, int pixelFormat, const RECT* source,
                         int surfaces) = 0;
    // Stretches `source` over `destination` in the client area, the first row at the top, mirrored when
    // left > right. The coordinates count from the left, in a right-to-left window too.
    virtual int Blit(HWND window, const RECT* source, const RECT* destination, int surfaces) = 0;
    virtual bool IsInitialized(int surfaces) = 0;
    virtual bool Init(HWND window) = 0;

protected:
    ~ZanDDraw() = default;
};

// Any number of threads may use one converter at once. The last pixel of an odd YUY2 row has no V of its own.
class ZRColor {
public:
    virtual void __stdcall Reserved() = 0;  // holds the first place of the table
    virtual void __stdcall YUY2ToRGB24(const uint8_t* source, uint8_t* destination, int width,
                                       int height) = 0;
    virtual void __stdcall RGB24ToYUY2(const uint8_t* source, uint8_t* destination, int width,
                                       int height) = 0;

protected:
    ~ZRColor() = default;
};

// Bilinear, up or down. Any number of threads may use one scaler at once. All flags are 0.
class ZRScale {
public:
    virtual void __stdcall Scale(const uint8_t* source, int sourceWidth, int sourceHeight, int sourceFlags,
                                 uint8_t* destination, int destinationWidth, int destinationHeight,
                                 int destinationFlags, int format, int flags) = 0;

protected:
    ~ZRScale() = default;
};

// With a wrong id, creating gives null and releasing gives false.
ZAN_DDRAW_API ZanDDraw* ZanDDraw_Create(int id);
ZAN_DDRAW_API bool ZanDDraw_Release(ZanDDraw* object, int id);
ZAN_DDRAW_API ZRColor* ZRColor_Create(int id);
ZAN_DDRAW_API bool ZRColor_Release(ZRColor* object, int id);
ZAN_DDRAW_API ZRScale* ZRScale_Create(int id);
ZAN_DDRAW_API bool ZRScale_Release(ZRScale* object, int id);
