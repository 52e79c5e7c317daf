/*
 * Scales a frame into buffers that stay with the object and are resized on each call; YUY2 frames
 * pass through m_scaled before the colour conversion.
 */
#include "render/thumbnail.h"

namespace orbilens {

ConstRgbView Thumbnail::Make(const Frame& frame, Size size) {
    if (!m_result.Resize(size)) return {};
    if (frame.Format() == PixelFormat::Rgb24) {
        m_pScale.Scale(frame.Rgb(), m_result.View());
    } else {
        if (!m_scaled.Resize(size)) return {};
        m_pScale.Scale(frame.Yuy2(), m_scaled.View());
        m_pColor.YUY2ToRGB24(m_scaled.View(), m_result.View());
    }
    return m_result.View();
}

}  // namespace orbilens
