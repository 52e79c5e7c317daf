/*
 * Builds a fixed stock of test frames and picks from it by camera number, format and chance. The
 * constructor makes each listed size in both formats; afterwards the frames are only looked up. A
 * camera's number decides its main size, and a random choice that is wider than this gives way to
 * the main frame.
 */
#include "dll/stress/footage.h"

#include <algorithm>

namespace stress {
namespace {

using harness::Size;

constexpr Size kMainSizes[] = {{1280, 960}, {1201, 333}, {1280, 720}, {1440, 400}, {1203, 1205}};
constexpr Size kOtherSizes[] = {{640, 480}, {641, 479}, {320, 240}, {1200, 200}, {200, 1300},
                                {199, 199}, {11, 10},   {1199, 3},  {2, 900},    {1, 1}};

size_t BytesOf(Size size, int format) {
    return static_cast<size_t>(size.width) * size.height * (format == FE_FMT_RGB24 ? 3 : 2);
}

}  // namespace

// A bright disc with a pattern in it, so that there is a lens circle to find.
FencedFrame::FencedFrame(Size ofSize, int inFormat)
    : size(ofSize), format(inFormat), pixels(BytesOf(size, format)) {
    const size_t pixelBytes = BytesOf({1, 1}, format);
    const int radius = std::min(size.width, size.height) / 2;
    BYTE* pixel = pixels.Data();
    // Coordinates count from the centre. Odd sizes come out whole: a height of 333 runs from -166
    // to 166.
    for (int y = -size.height / 2; y < size.height - size.height / 2; ++y) {
        for (int x = -size.width / 2; x < size.width - size.width / 2; ++x, pixel += pixelBytes) {
            const bool lit = x * x + y * y <= radius * radius;
            // Lit pixels get 100 to 227, all others 16.
            std::fill_n(pixel, pixelBytes, lit ? 100 + ((x ^ y) & 127) : 16);
            // In this format the second byte of each pixel is set to a constant, so the pattern
            // stays in the first.
            if (format == FE_FMT_YUV) pixel[1] = 128;
        }
    }
}

size_t FencedFrame::Bytes() const {
    return BytesOf(size, format);
}

Footage::Footage() {
    for (const int format : {FE_FMT_YUV, FE_FMT_RGB24}) {
        for (const Size size : kMainSizes) m_frames.emplace_back(size, format);
        for (const Size size : kOtherSizes) m_frames.emplace_back(size, format);
    }
}

Size Footage::MainSize(int camera) {
    // The cast keeps the index in range for a negative number as well.
    return kMainSizes[static_cast<unsigned>(camera) % std::size(kMainSizes)];
}

const FencedFrame& Footage::MainStream(int camera, int format) const {
    return Find(MainSize(camera), format);
}

const FencedFrame& Footage::Any(Dice& dice, int camera, int format) const {
    const Size size = dice.OneIn(4) ? dice.From(kMainSizes) : dice.From(kOtherSizes);
    // Camera 1 is 1201 wide, so a choice of 1280 x 960 becomes its own 1201 x 333.
    return size.width <= MainSize(camera).width ? Find(size, format) : MainStream(camera, format);
}

const FencedFrame& Footage::Find(Size size, int format) const {
    // The result is not checked: the size has to come from the two tables and the format has to be
    // one of the two stored.
    return *std::ranges::find_if(
        m_frames, [=](const FencedFrame& frame) { return frame.size == size && frame.format == format; });
}

}  // namespace stress
