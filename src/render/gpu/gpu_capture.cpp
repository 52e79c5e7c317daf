/*
 * Reads the drawn picture back at its drawn size, and scales it afterwards if either side exceeds
 * the source's.
 */
#include "render/gpu/gpu_capture.h"

#include "render/gpu/gpu_device.h"
#include "render/pixel_tools.h"

namespace orbilens {

RgbImage CaptureGpuFrame(GpuDevice* device, Size area, Size source) {
    RgbImage picture;
    if (!picture.Resize(RoundDownTo4(area))) return {};
    if (device) device->FisheyeV2_ReadBackBuffer({}, picture.View());
    // One larger side is enough: 1000x1200 from a 1280x960 source becomes 1280x960.
    if (area.width <= source.width && area.height <= source.height) return picture;

    RgbImage scaled;
    if (scaled.Resize(RoundDownTo4(source))) Scaler().Scale(picture.View(), scaled.View());
    return scaled;
}

}  // namespace orbilens
