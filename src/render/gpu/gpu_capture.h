#pragma once

#include "render/core/image.h"

namespace orbilens {

class GpuDevice;

// Reads the picture of size `area` at the back buffer's top left, bottom row first. One that is larger than
// the source holds no more detail than the source, and is scaled to that size. Both sides are cut to
// multiples of 4. The result is black without a device, and empty when memory is short.
//
// The caller has held g_hGpuMutex since it drew the picture: the back buffer belongs to all cameras.
RgbImage CaptureGpuFrame(GpuDevice* device, Size area, Size source);

}  // namespace orbilens
