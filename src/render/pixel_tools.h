// Owners of the display library's converter and scaler. Several threads may use one at once. Every operation
// keeps the order of the rows, and does nothing when a view is empty or the object could not be made.
#pragma once

#include <memory>

#include "render/core/image.h"

class ZRColor;
class ZRScale;

namespace orbilens {

class ColorConverter {
public:
    ColorConverter();

    // Views of different sizes are left alone.
    void YUY2ToRGB24(ConstYuy2View source, RgbView destination) const;
    void RGB24ToYUY2(ConstRgbView source, Yuy2View destination) const;

private:
    struct Releaser {
        void operator()(ZRColor* color) const;
    };
    std::unique_ptr<ZRColor, Releaser> m_pColor;
};

// Bilinear, up or down. The two views must not overlap.
class Scaler {
public:
    Scaler();

    void Scale(ConstRgbView source, RgbView destination) const;
    void Scale(ConstYuy2View source, Yuy2View destination) const;

private:
    struct Releaser {
        void operator()(ZRScale* scale) const;
    };
    std::unique_ptr<ZRScale, Releaser> m_pScale;
};

}  // namespace orbilens
