// Rows of colours as the bytes of a frame.
#pragma once

#include <cstdint>
#include <span>

#include "scene/palette.h"

namespace scene {

// Writes two bytes a colour: Y0 U Y1 V, BT.601, limited range.
void EncodeYuy2(std::span<const Colour> colours, std::span<uint8_t> bytes);

// Writes three bytes a colour: blue, green, red.
void EncodeRgb24(std::span<const Colour> colours, std::span<uint8_t> bytes);

}  // namespace scene
