/*
 * Converts images row by row, leaving the complete pairs of pixels to the kernel. The odd last
 * pixel is widened to a pair in a local buffer, and only its own bytes are copied back, so the
 * row's end is not overrun.
 */
#include "display/pixels/convert.h"

#include <cstring>

namespace display {

void Yuy2ToRgb(const RowKernels& kernels, ConstYuy2View source, RgbView destination) {
    const int pairs = source.width / 2;
    for (int y = 0; y < source.height; ++y) {
        kernels.yuy2ToRgb(source.Row(y), destination.Row(y), pairs);
        if (source.width % 2 == 0) continue;

        const uint8_t* last = source.Row(y) + pairs * kYuy2PairBytes;
        // At width 5, last points at byte 8 and last[-1] is byte 7, the V of the second pair. A
        // row of one pixel has no neighbour and gets neutral chroma.
        const uint8_t v = pairs > 0 ? last[-1] : kNeutralChroma;
        const uint8_t pair[kYuy2PairBytes] = {last[0], last[1], last[0], v};
        uint8_t converted[kRgbPairBytes];
        kernels.yuy2ToRgb(pair, converted, 1);
        std::memcpy(destination.Row(y) + pairs * kRgbPairBytes, converted, kRgbBytes);
    }
}

void RgbToYuy2(const RowKernels& kernels, ConstRgbView source, Yuy2View destination) {
    const int pairs = source.width / 2;
    for (int y = 0; y < source.height; ++y) {
        kernels.rgbToYuy2(source.Row(y), destination.Row(y), pairs);
        if (source.width % 2 == 0) continue;

        const uint8_t* last = source.Row(y) + pairs * kRgbPairBytes;
        const uint8_t pair[kRgbPairBytes] = {last[0], last[1], last[2], last[0], last[1], last[2]};
        uint8_t converted[kYuy2PairBytes];
        kernels.rgbToYuy2(pair, converted, 1);
        std::memcpy(destination.Row(y) + pairs * kYuy2PairBytes, converted, kYuy2Bytes);
    }
}

}  // namespace display
