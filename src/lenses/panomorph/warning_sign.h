#pragma once

#include "render/core/image.h"

namespace orbilens {

// Marks the frames of a lens that the engine does not know.
class WarningSign {
public:
    // Into the middle of a frame that has its bottom row first. What does not fit is cut off.
    void BlendWarningSign(RgbView frame);

private:
    void LoadWarningBitmap();

    RgbImage m_pWarningSign;  // loaded on first use
};

}  // namespace orbilens
