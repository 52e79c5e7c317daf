/*
 * Converts and scales pixels through objects of the display library, each made in a constructor
 * and given back by its Releaser with the same id. A failed creation leaves a null pointer, which
 * the operations check before they call the library.
 */
#include "render/pixel_tools.h"

#include "display/zan_ddraw.h"

// The library itself refuses empty images.

namespace orbilens {
namespace {

// The library gets only raw pointers, so `format` has to name the pixel type of both views.
void ScaleWith(ZRScale* scale, auto source, auto destination, int format) {
    if (!scale) return;
    scale->Scale(source.pixels, source.width, source.height, 0, destination.pixels, destination.width,
                 destination.height, 0, format, 0);
}

}  // namespace

ColorConverter::ColorConverter() : m_pColor(ZRColor_Create(kZRColorId)) {}

void ColorConverter::Releaser::operator()(ZRColor* color) const {
    ZRColor_Release(color, kZRColorId);
}

void ColorConverter::YUY2ToRGB24(ConstYuy2View source, RgbView destination) const {
    // The library is told one size for both buffers, so a smaller destination would be written
    // past its end.
    if (!m_pColor || source.Extent() != destination.Extent()) return;
    m_pColor->YUY2ToRGB24(source.pixels, destination.pixels, source.width, source.height);
}

void ColorConverter::RGB24ToYUY2(ConstRgbView source, Yuy2View destination) const {
    if (!m_pColor || source.Extent() != destination.Extent()) return;
    m_pColor->RGB24ToYUY2(source.pixels, destination.pixels, source.width, source.height);
}

Scaler::Scaler() : m_pScale(ZRScale_Create(kZRScaleId)) {}

void Scaler::Releaser::operator()(ZRScale* scale) const {
    ZRScale_Release(scale, kZRScaleId);
}

void Scaler::Scale(ConstRgbView source, RgbView destination) const {
    ScaleWith(m_pScale.get(), source, destination, kZanFormatRgb24);
}

void Scaler::Scale(ConstYuy2View source, Yuy2View destination) const {
    ScaleWith(m_pScale.get(), source, destination, kZanFormatYuy2);
}

}  // namespace orbilens
