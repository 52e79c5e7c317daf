#pragma once

#include "render/core/image.h"
#include "render/input_frames.h"
#include "render/pixel_tools.h"

namespace orbilens {

// Makes RGB24 copies of frames at another size. A YUY2 frame is scaled first, so that only the pixels of
// the copy are converted.
class Thumbnail {
public:
    // The copy is top-down and valid until the next call. It is empty when memory is short.
    ConstRgbView Make(const Frame& frame, Size size);

private:
    ColorConverter m_pColor;
    Scaler m_pScale;
    Yuy2Image m_scaled;
    RgbImage m_result;
};

}  // namespace orbilens
