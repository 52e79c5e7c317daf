/*
 * Hands out three kinds of object through create and release functions that check an id: a
 * display, a colour converter and a scaler. Each display is allocated anew and belongs to the
 * caller until its release, while the converter and the scaler are single static objects whose
 * release merely reports whether pointer and id match. Apart from YUY2 scaling, which takes no
 * kernels, the pixel work runs on one set of row kernels picked at start-up.
 */
#include <new>

#include "display/gdi_display.h"
#include "display/pixels/convert.h"
#include "display/pixels/scale.h"
#include "display/zan_ddraw.h"

namespace display {
namespace {

// The sets run from plain to fastest, so the last one is the best this machine can run.
const RowKernels& g_kernels = *UsableKernels().back();

bool IsImage(const uint8_t* pixels, int width, int height) {
    return pixels && orbilens::IsValidImageSize({width, height});
}

class Converter final : public ZRColor {
public:
    void __stdcall Reserved() override {}

    void __stdcall YUY2ToRGB24(const uint8_t* source, uint8_t* destination, int width, int height) override {
        // The destination has the source's size, so only its pointer is left to test. A bad call
        // returns without writing.
        if (!IsImage(source, width, height) || !destination) return;
        Yuy2ToRgb(g_kernels, {source, width, height}, {destination, width, height});
    }

    void __stdcall RGB24ToYUY2(const uint8_t* source, uint8_t* destination, int width, int height) override {
        if (!IsImage(source, width, height) || !destination) return;
        RgbToYuy2(g_kernels, {source, width, height}, {destination, width, height});
    }
};

class Scaler final : public ZRScale {
public:
    void __stdcall Scale(const uint8_t* source, int sourceWidth, int sourceHeight, int, uint8_t* destination,
                         int width, int height, int, int format, int) override {
        // The two sizes are independent here, so both images are tested in full.
        if (!IsImage(source, sourceWidth, sourceHeight) || !IsImage(destination, width, height)) return;
        if (format == kZanFormatRgb24) {
            ScaleRgb(g_kernels, ConstRgbPlane::Of({source, sourceWidth, sourceHeight}),
                     RgbPlane::Of({destination, width, height}));
        } else if (format == kZanFormatYuy2) {
            ScaleYuy2({source, sourceWidth, sourceHeight}, {destination, width, height});
        }
    }
};

// They have no state, so one of each serves every caller.
constinit Converter g_converter;
constinit Scaler g_scaler;

}  // namespace
}  // namespace display

ZanDDraw* ZanDDraw_Create(int id) {
    return id == kZanDDrawId ? new (std::nothrow) display::GdiDisplay(display::g_kernels) : nullptr;
}

bool ZanDDraw_Release(ZanDDraw* object, int id) {
    if (!object || id != kZanDDrawId) return false;
    // ZanDDraw_Create makes nothing but GdiDisplay, so the cast holds for whatever it returned.
    delete static_cast<display::GdiDisplay*>(object);
    return true;
}

ZRColor* ZRColor_Create(int id) {
    return id == kZRColorId ? &display::g_converter : nullptr;
}

bool ZRColor_Release(ZRColor* object, int id) {
    return object == &display::g_converter && id == kZRColorId;
}

ZRScale* ZRScale_Create(int id) {
    return id == kZRScaleId ? &display::g_scaler : nullptr;
}

bool ZRScale_Release(ZRScale* object, int id) {
    return object == &display::g_scaler && id == kZRScaleId;
}
