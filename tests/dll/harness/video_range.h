// Wine's Direct3D converts YUY2 without widening its range, so there the graphics path shows black as 16
// and white as 235. A real card, and the processor path, show the full range. The default tolerance of
// Picture::Share covers both.
#pragma once

#include "dll/harness/picture.h"

namespace harness {

bool IsWine();

// As the graphics path shows them on this system.
Picture InGraphicsColors(const Picture& source);
Color InGraphicsColors(Color color);

// Undoes the narrow range.
Color Widened(Color color);

}  // namespace harness
