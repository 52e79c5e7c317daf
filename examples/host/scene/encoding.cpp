/*
 * Turns rows of colours into YUY2 or RGB24 bytes, with integer arithmetic for the former.
 */
#include "scene/encoding.h"

namespace scene {
namespace {

// Weights in 256ths, and the level of black.
struct Channel {
    int red;
    int green;
    int blue;
    int offset;
};

constexpr Channel kY = {66, 129, 25, 16};
// The weights of U and of V each add up to zero, so greys come out at 128.
constexpr Channel kU = {-38, -74, 112, 128};
constexpr Channel kV = {112, -94, -18, 128};

// The channel's level for the mean of two colours.
uint8_t Level(const Channel& channel, Colour a, Colour b) {
    const int sum = channel.red * (a.red + b.red) + channel.green * (a.green + b.green) +
                    channel.blue * (a.blue + b.blue);
    // Two colours in 256ths make 512ths, rounded by the 256. White gives Y = (112200 + 256 >> 9) +
    // 16 = 235.
    return static_cast<uint8_t>(((sum + 256) >> 9) + channel.offset);
}

}  // namespace

void EncodeYuy2(std::span<const Colour> colours, std::span<uint8_t> bytes) {
    for (size_t x = 0; x < colours.size(); ++x) {
        // Pairs 0 with 1, 2 with 3; a last colour without a partner stands in for both. Pairs
        // count from the start of the span, so it must begin at an even column.
        const size_t partner = (x ^ 1) < colours.size() ? x ^ 1 : x;
        bytes[2 * x] = Level(kY, colours[x], colours[x]);
        bytes[2 * x + 1] = Level(x % 2 ? kV : kU, colours[x], colours[partner]);
    }
}

void EncodeRgb24(std::span<const Colour> colours, std::span<uint8_t> bytes) {
    for (size_t x = 0; x < colours.size(); ++x) {
        bytes[3 * x] = colours[x].blue;
        bytes[3 * x + 1] = colours[x].green;
        bytes[3 * x + 2] = colours[x].red;
    }
}

}  // namespace scene
