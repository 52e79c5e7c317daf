// The inner loops. The plain ones define the result; their faster twins give the same bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace display {

// YUY2 to RGB24. A term is (sample * factor) >> 8, in 32nds of a level.
namespace to_rgb {
constexpr int kFractionBits = 5;
constexpr int kY = 9539;         // 1.164
constexpr int kBlueU = 16525;    // 2.017
constexpr int kGreenU = -3209;   // -0.392
constexpr int kGreenV = -6660;   // -0.813
constexpr int kRedV = 13075;     // 1.596
constexpr int kBias = 17 - 596;  // rounds to the nearest level, and moves black from 16 to 0
}  // namespace to_rgb

// RGB24 to YUY2, in 256ths of a level. The chroma factors apply to the sum of a pair of pixels.
namespace to_yuy2 {
struct Factors {
    int blue;
    int green;
    int red;
    int bias;
};
constexpr Factors kY{25, 129, 66, 0x1080};
constexpr Factors kU{56, -37, -19, 0x8080};
constexpr Factors kV{-9, -47, 56, 0x8080};
}  // namespace to_yuy2

constexpr int kNeutralChroma = 128;

constexpr int kColumnWeightBits = 7;
constexpr int kRowWeightBits = 15;

// Where one column of a scaled image comes from. The right sample exists only if it has a weight.
struct Tap {
    uint16_t index;      // of the left sample
    uint8_t leftWeight;  // the two add up to 1 << kColumnWeightBits
    uint8_t rightWeight;
};

// Where one row of a scaled image comes from.
struct RowPair {
    const uint8_t* upper;
    const uint8_t* lower;
    int lowerWeight;  // below 1 << kRowWeightBits
    int width;        // in pixels
};

struct RowKernels {
    void (*yuy2ToRgb)(const uint8_t* source, uint8_t* destination, int pairs);
    void (*rgbToYuy2)(const uint8_t* source, uint8_t* destination, int pairs);
    // The indexes of the taps never go down.
    void (*scaleRgb)(RowPair source, const Tap* taps, uint8_t* destination, int pixels);
};

extern const RowKernels kPlainKernels;
extern const RowKernels kSsse3Kernels;
extern const RowKernels kAvx2Kernels;

// The sets that the processor and the system can run, from the plain one to the fastest.
std::span<const RowKernels* const> UsableKernels();

// One scaled sample of a channel that begins at byte `offset` of the rows and recurs every `step` bytes.
inline uint8_t Interpolate(const RowPair& source, Tap tap, int offset, int step) {
    const int left = offset + tap.index * step;
    const int right = tap.rightWeight ? left + step : left;
    const int upper = source.upper[left] * tap.leftWeight + source.upper[right] * tap.rightWeight;
    const int lower = source.lower[left] * tap.leftWeight + source.lower[right] * tap.rightWeight;
    const int change = ((lower - upper) * source.lowerWeight + (1 << (kRowWeightBits - 1))) >> kRowWeightBits;
    return static_cast<uint8_t>((upper + change + (1 << (kColumnWeightBits - 1))) >> kColumnWeightBits);
}

}  // namespace display
