// Bilinear scaling between any two valid sizes, with the images' outer edges aligned. Nothing is allocated.
#pragma once

#include "display/pixels/plane.h"
#include "display/pixels/row_kernels.h"

namespace display {

void ScaleRgb(const RowKernels& kernels, ConstRgbPlane source, RgbPlane destination);
void ScaleYuy2(ConstYuy2View source, Yuy2View destination);

// Exchanges left and right.
void Mirror(RgbPlane image);

}  // namespace display
