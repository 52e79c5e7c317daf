// One call of IFishEye::WideAngleInput, from the host's frame to the host's buffer.
#include <functional>

#include "bench.h"
#include "interface/zan_ifisheye.h"

namespace orbilens::bench {
namespace {

template <int kBytesPerPixel>
void MeasureFormat(const char* name, IFishEye& fishEye, int format) {
    Image<kBytesPerPixel> frame = Noise<kBytesPerPixel>(kFrame), image;
    Require(image.Resize(kFrame), "allocating an image");
    const auto output = image.View();
    uint8_t* const end = output.pixels + output.Bytes();
    const auto dewarp = [&] {
        // The operation reports nothing, so it must show in the picture.
        std::fill(end - output.RowBytes(), end, 0);
        fishEye.WideAngleInput(0, frame.View().pixels, output.pixels, kFrame.width, kFrame.height, format, 0);
        return std::any_of(end - output.RowBytes(), end, std::identity{});
    };
    Measure(name, kFrame, dewarp, 200);
}

}  // namespace
}  // namespace orbilens::bench

int main() {
    using namespace orbilens::bench;
    const auto fishEye = std::make_unique<orbilens::ZanIFishEye>();
    Require(fishEye->Open(0, GetDesktopWindow(), FE_CAM_WIDE_ANGLE), "opening the camera");
    MeasureFormat<2>("wide-angle YUY2, four slices", *fishEye, FE_FMT_YUV);
    MeasureFormat<3>("wide-angle RGB24, one thread", *fishEye, FE_FMT_RGB24);
}
