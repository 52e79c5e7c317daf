// Bilinear resizing with 10-bit fractions, for the pictures that do not go through the display library.
#pragma once

#include "render/core/image.h"

namespace orbilens {

// To start at a later row, pass source.Rows(). Returns false and writes nothing when an image is empty.
bool ResizeBilinear24(ConstRgbView source, RgbView destination);

// Resizes a stream of frames of one size. A frame of more than 288 rows that shrinks to 288 or fewer is
// taken to be interlaced, and only its first field is used.
class ImageScaler {
public:
    // May be called again with other sizes. Fails for sizes that are not valid and when there is no memory.
    [[nodiscard]] bool Init(Size source, Size output);
    void FreeTables() { *this = {}; }

    Size SourceSize() const { return m_source; }
    Size OutputSize() const { return m_output; }

    // Returns false and writes nothing unless the images have the sizes given to Init.
    bool ScaleRGB24(ConstRgbView source, RgbView destination) const;

private:
    Size m_source;
    Size m_output;
    Buffer m_taps;  // where each output column, then each output row, samples the source
};

}  // namespace orbilens
