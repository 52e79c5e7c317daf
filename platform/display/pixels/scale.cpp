#include "display/pixels/scale.h"

#include <algorithm>
#include <cstring>

namespace display {
namespace {

// The taps live on the stack, so a wider image is scaled in several bands of columns.
constexpr int kBandColumns = 2048;

// Where the middle of destination sample `index` lies in the source, with `bits` fraction bits. It is never
// beyond the last sample, so a position with a fraction has a sample on either side.
int SourcePosition(int index, int sourceCount, int destinationCount, int bits) {
    const int64_t numerator = (int64_t{2} * index + 1) * sourceCount - destinationCount;
    const int64_t rounded = (numerator * (1 << bits) + destinationCount) / (2 * destinationCount);
    return static_cast<int>(std::clamp<int64_t>(rounded, 0, (sourceCount - 1) << bits));
}

Tap TapFor(int column, int sourceColumns, int destinationColumns) {
    constexpr int kOne = 1 << kColumnWeightBits;
    const int position = SourcePosition(column, sourceColumns, destinationColumns, kColumnWeightBits);
    return {static_cast<uint16_t>(position / kOne), static_cast<uint8_t>(kOne - position % kOne),
            static_cast<uint8_t>(position % kOne)};
}

// Calls scaleRow(source rows, taps, destination row number, first column, columns) for every row of every
// band. `size` and `scaled` count samples.
void ForEachRow(const auto& source, Size size, Size scaled, const auto& scaleRow) {
    constexpr int kOne = 1 << kRowWeightBits;
    Tap taps[kBandColumns];
    for (int first = 0; first < scaled.width; first += kBandColumns) {
        const int columns = std::min(kBandColumns, scaled.width - first);
        for (int x = 0; x < columns; ++x) taps[x] = TapFor(first + x, size.width, scaled.width);

        for (int y = 0; y < scaled.height; ++y) {
            const int position = SourcePosition(y, size.height, scaled.height, kRowWeightBits);
            const int upper = position / kOne;
            const int weight = position % kOne;
            const RowPair rows{source.Row(upper), source.Row(weight ? upper + 1 : upper), weight, size.width};
            scaleRow(rows, taps, y, first, columns);
        }
    }
}

// The bytes of a YUY2 row that belong to one of Y, U and V.
struct Channel {
    int offset;
    int step;

    Size SamplesIn(Size image) const {
        return {(image.width * kYuy2Bytes - offset + step - 1) / step, image.height};
    }
};
constexpr Channel kYuy2Channels[] = {{0, kYuy2Bytes}, {1, kYuy2PairBytes}, {3, kYuy2PairBytes}};

}  // namespace

void ScaleRgb(const RowKernels& kernels, ConstRgbPlane source, RgbPlane destination) {
    if (source.size == destination.size) {
        for (int y = 0; y < source.size.height; ++y) {
            std::memcpy(destination.Row(y), source.Row(y), source.RowBytes());
        }
        return;
    }
    ForEachRow(source, source.size, destination.size,
               [&](RowPair rows, const Tap* taps, int y, int first, int columns) {
                   kernels.scaleRgb(rows, taps, destination.Row(y) + first * kRgbBytes, columns);
               });
}

void ScaleYuy2(ConstYuy2View source, Yuy2View destination) {
    // A source of one column has no V.
    if (source.width == 1) std::memset(destination.pixels, kNeutralChroma, destination.Bytes());

    for (const Channel channel : kYuy2Channels) {
        const Size samples = channel.SamplesIn(source.Extent());
        if (samples.IsEmpty()) continue;
        ForEachRow(source, samples, channel.SamplesIn(destination.Extent()),
                   [&](RowPair rows, const Tap* taps, int y, int first, int columns) {
                       const auto [offset, step] = channel;
                       uint8_t* const out = destination.Row(y) + offset + first * step;
                       for (int x = 0; x < columns; ++x)
                           out[x * step] = Interpolate(rows, taps[x], offset, step);
                   });
    }
}

void Mirror(RgbPlane image) {
    for (int y = 0; y < image.size.height; ++y) {
        uint8_t* left = image.Row(y);
        uint8_t* right = left + image.RowBytes() - kRgbBytes;
        for (; left < right; left += kRgbBytes, right -= kRgbBytes) {
            std::swap_ranges(left, left + kRgbBytes, right);
        }
    }
}

}  // namespace display
