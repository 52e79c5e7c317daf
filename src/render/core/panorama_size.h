#pragma once

#include "render/core/geometry.h"
#include "render/core/view_types.h"

namespace orbilens {

struct PanoramaDemand {
    ViewMode mode = ViewMode::Quad;
    int sourceWidth = 0;
    int clientWidth = 0;
    bool playbackHost = false;
    bool tracking = false;  // object tracking, or its set-up dialog, reads the strip
    bool rgbInput = false;
};

// The working size of the unwrapped panorama, so that a narrow window is not fed one of full size. Returns
// `current` for a source of up to 1280 columns and in the modes without a panorama.
Size ChoosePanoramaSize(Size current, const PanoramaDemand& demand);

}  // namespace orbilens
