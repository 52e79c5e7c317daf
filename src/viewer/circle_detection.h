#pragma once

#include <optional>

#include "render/core/view_types.h"
#include "render/input_frames.h"

namespace orbilens {

// Looks for the lens circle in a quarter-size copy of the frame. The result is in the frame's pixels;
// there is none when nothing plausible was found.
std::optional<LensCircle> DetectFisheyeCircle(const Frame& frame);

}  // namespace orbilens
