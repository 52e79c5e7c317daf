// Colour conversion of whole images. Both images have the same, valid size.
#pragma once

#include "display/pixels/plane.h"
#include "display/pixels/row_kernels.h"

namespace display {

// The last pixel of an odd row has Y and U only; it borrows the V of its neighbour.
void Yuy2ToRgb(const RowKernels& kernels, ConstYuy2View source, RgbView destination);

void RgbToYuy2(const RowKernels& kernels, ConstRgbView source, Yuy2View destination);

}  // namespace display
