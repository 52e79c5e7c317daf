// The display library's converter and scaler, called through the DLL, on one thread.
#include <algorithm>
#include <functional>

#include "bench.h"
#include "render/pixel_tools.h"

namespace orbilens::bench {
namespace {

constexpr Size kThumbnail{640, 480};

// The library's operations report nothing, so the first run must show in the picture.
template <int kBytesPerPixel>
void MeasureInto(const char* name, Size size, auto operation) {
    Image<kBytesPerPixel> image;
    Require(image.Resize(size), "allocating an image");
    const auto output = image.View();
    operation(output);
    Require(std::any_of(output.pixels, output.pixels + output.Bytes(), std::identity{}), name);
    Measure(name, size, [&] {
        operation(output);
        return true;
    });
}

}  // namespace
}  // namespace orbilens::bench

int main() {
    using namespace orbilens;
    using namespace orbilens::bench;
    const RgbImage rgb = Noise<3>(kFrame);
    const Yuy2Image yuy2 = Noise<2>(kFrame);
    const ColorConverter converter;
    const Scaler scaler;

    MeasureInto<3>("YUY2 to RGB24", kFrame, [&](RgbView to) { converter.YUY2ToRGB24(yuy2.View(), to); });
    MeasureInto<2>("RGB24 to YUY2", kFrame, [&](Yuy2View to) { converter.RGB24ToYUY2(rgb.View(), to); });
    for (const Size size : {kView, kThumbnail}) {
        MeasureInto<3>("scale RGB24", size, [&](RgbView to) { scaler.Scale(rgb.View(), to); });
    }
    MeasureInto<2>("scale YUY2", kThumbnail, [&](Yuy2View to) { scaler.Scale(yuy2.View(), to); });
}
