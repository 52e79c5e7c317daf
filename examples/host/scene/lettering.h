#pragma once

#include <string_view>

namespace scene {

// Whether a word's ink covers a point, given in letter heights to the right of and above the word's middle.
// The font has the capitals of the four points of the compass.
bool IsInked(std::string_view word, float x, float y);

}  // namespace scene
