// The faster twins of the plain row kernels, written once for registers of any number of 16-byte lanes. Each
// lane works on pixels of its own. What is left at the end of a row goes to the plain kernel.
//
// `Simd` supplies the instructions and `Words`, a register as unsigned 16-bit numbers. The files that include
// this one are compiled for those instructions, so they must call no inline function that other files call
// too: the linker might keep their copy for everyone.
#pragma once

#include "display/pixels/plane.h"
#include "display/pixels/row_kernels.h"

namespace display {

constexpr int kLaneBytes = 16;

// For each byte of a lane, the byte that a shuffle takes it from.
struct Pattern {
    static constexpr int8_t kZero = -1;
    int8_t from[kLaneBytes];
};

// Three lanes reordered into three others: `patterns[to][from]` picks what one gives to one.
struct Reordering {
    Pattern patterns[kRgbBytes][kRgbBytes];

    // `origin` tells for each of the 48 bytes where it comes from.
    consteval explicit Reordering(int (*origin)(int byte)) {
        for (int byte = 0; byte < kRgbBytes * kLaneBytes; ++byte) {
            for (int from = 0; from < kRgbBytes; ++from) {
                patterns[byte / kLaneBytes][from].from[byte % kLaneBytes] =
                    origin(byte) / kLaneBytes == from ? origin(byte) % kLaneBytes : Pattern::kZero;
            }
        }
    }
};

// From 16 pixels to a lane each of blue, green and red.
constexpr Reordering kSplitChannels([](int byte) {
    return byte % kLaneBytes * kRgbBytes + byte / kLaneBytes;
});

// And back, from lanes that hold the even pixels before the odd ones.
constexpr Reordering kJoinChannels([](int byte) {
    const int pixel = byte / kRgbBytes;
    return byte % kRgbBytes * kLaneBytes + pixel % 2 * (kLaneBytes / 2) + pixel / 2;
});

template <typename Simd>
class SimdKernels {
public:
    static consteval RowKernels Table() { return {Yuy2ToRgb, RgbToYuy2, ScaleRgb}; }

private:
    using Words = typename Simd::Words;

    static constexpr uint16_t kLowByte = 0x00ff;
    static constexpr uint16_t kHighByte = 0xff00;
    static constexpr uint16_t kByteSigns = 0x8080;  // flipping these takes 128 off every byte, or adds it

    // The converters take 8 pairs of pixels a lane.
    static constexpr int kPairs = 8 * Simd::kLanes;
    static constexpr int kYuy2LaneStep = 8 * kYuy2PairBytes;
    static constexpr int kRgbLaneStep = 8 * kRgbPairBytes;

    static Words All(int word) { return Words{} + static_cast<uint16_t>(word); }

    static Words Shuffle(Words bytes, const Pattern& pattern) {
        return Simd::Shuffle(bytes, Simd::Repeat(pattern.from));
    }

    static Words Gather(const Pattern (&patterns)[kRgbBytes], Words first, Words second, Words third) {
        return Shuffle(first, patterns[0]) | Shuffle(second, patterns[1]) | Shuffle(third, patterns[2]);
    }

    static void Yuy2ToRgb(const uint8_t* source, uint8_t* destination, int pairs) {
        using namespace to_rgb;
        for (; pairs >= kPairs; pairs -= kPairs) {
            const Words first = Simd::Load(source, kYuy2LaneStep);
            const Words second = Simd::Load(source + kLaneBytes, kYuy2LaneStep);
            const Words luma = Simd::PackUnsigned(first & kLowByte, second & kLowByte);
            const Words chroma = Simd::PackUnsigned(first >> 8, second >> 8) ^ kByteSigns;

            // With a sample in the high byte, the high word of a product is the term.
            const Words even = Simd::MultiplyHighUnsigned(luma << 8, All(kY)) + All(kBias);
            const Words odd = Simd::MultiplyHighUnsigned(luma & kHighByte, All(kY)) + All(kBias);
            const Words u = chroma << 8;
            const Words v = chroma & kHighByte;
            const auto levels = [=](Words terms) {
                return Simd::PackUnsigned(Simd::ShiftRightSigned(even + terms, kFractionBits),
                                          Simd::ShiftRightSigned(odd + terms, kFractionBits));
            };
            const Words blue = levels(Simd::MultiplyHigh(u, All(kBlueU)));
            const Words green =
                levels(Simd::MultiplyHigh(u, All(kGreenU)) + Simd::MultiplyHigh(v, All(kGreenV)));
            const Words red = levels(Simd::MultiplyHigh(v, All(kRedV)));

            const auto& join = kJoinChannels.patterns;
            Simd::Store(destination, kRgbLaneStep, Gather(join[0], blue, green, red));
            Simd::Store(destination + kLaneBytes, kRgbLaneStep, Gather(join[1], blue, green, red));
            Simd::Store(destination + 2 * kLaneBytes, kRgbLaneStep, Gather(join[2], blue, green, red));
            source += kPairs * kYuy2PairBytes;
            destination += kPairs * kRgbPairBytes;
        }
        kPlainKernels.yuy2ToRgb(source, destination, pairs);
    }

    static void RgbToYuy2(const uint8_t* source, uint8_t* destination, int pairs) {
        using namespace to_yuy2;
        for (; pairs >= kPairs; pairs -= kPairs) {
            const Words first = Simd::Load(source, kRgbLaneStep);
            const Words second = Simd::Load(source + kLaneBytes, kRgbLaneStep);
            const Words third = Simd::Load(source + 2 * kLaneBytes, kRgbLaneStep);
            const auto& split = kSplitChannels.patterns;
            const Words blue = Gather(split[0], first, second, third);
            const Words green = Gather(split[1], first, second, third);
            const Words red = Gather(split[2], first, second, third);

            // A word holds one channel of a pair of pixels. Every level ends up in a high byte.
            const auto luma = [](Words b, Words g, Words r) {
                return b * All(kY.blue) + g * All(kY.green) + r * All(kY.red) + All(kY.bias);
            };
            const auto chroma = [=](Factors factors) {
                const auto term = [](Words pair, int factor) {
                    return Simd::MultiplyAddBytes(pair, All((factor & kLowByte) * 0x0101));
                };
                return term(blue, factors.blue) + term(green, factors.green) + term(red, factors.red) +
                       All(factors.bias);
            };
            const Words even = luma(blue & kLowByte, green & kLowByte, red & kLowByte);
            const Words odd = luma(blue >> 8, green >> 8, red >> 8);
            const Words yu = even >> 8 | (chroma(kU) & kHighByte);
            const Words yv = odd >> 8 | (chroma(kV) & kHighByte);

            Simd::Store(destination, kYuy2LaneStep, Simd::InterleaveLow(yu, yv));
            Simd::Store(destination + kLaneBytes, kYuy2LaneStep, Simd::InterleaveHigh(yu, yv));
            source += kPairs * kRgbPairBytes;
            destination += kPairs * kYuy2PairBytes;
        }
        kPlainKernels.rgbToYuy2(source, destination, pairs);
    }

    // The scaler makes 4 pixels a lane, two at a time.
    static void ScaleRgb(RowPair source, const Tap* taps, uint8_t* destination, int pixels) {
        constexpr int kPixels = 4 * Simd::kLanes;
        constexpr int kPixelsRead = 3;  // 8 bytes are loaded at each tap
        constexpr int kPixelsPast = 2;  // a lane is stored whole, 4 bytes more than its pixels
        constexpr int8_t Z = Pattern::kZero;
        static constexpr Pattern kNeighbours{0, 3, 1, 4, 2, 5, 8, 11, 9, 12, 10, 13, Z, Z, Z, Z};
        static constexpr Pattern kFirstWeights{2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6, 7, Z, Z, Z, Z};
        static constexpr Pattern kSecondWeights{10, 11, 10, 11, 10, 11, 14, 15, 14, 15, 14, 15, Z, Z, Z, Z};
        static constexpr Pattern kCloseGaps{0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, Z, Z, Z, Z};
        static_assert(sizeof(Tap) == 4 && offsetof(Tap, leftWeight) == 2 && offsetof(Tap, rightWeight) == 3);

        int safe = pixels - kPixelsPast;
        while (safe > 0 && taps[safe - 1].index + kPixelsRead > source.width) --safe;

        // A weight can be 128, so it is the unsigned factor, and the samples are made signed.
        const Words lowerWeight = All(source.lowerWeight);
        const auto interpolate = [=](const Tap* pair, Words weights) {
            const auto across = [=](const uint8_t* row) {
                const Words samples = Simd::LoadHalves([=](int lane, int half) {
                    return row + size_t{pair[4 * lane + half].index} * kRgbBytes;
                });
                return Simd::MultiplyAddBytes(weights, Shuffle(samples, kNeighbours) ^ kByteSigns);
            };
            const Words upper = across(source.upper);
            const Words change = Simd::MultiplyRounded(across(source.lower) - upper, lowerWeight);
            return Simd::MultiplyRounded(upper + change, All(1 << (kRowWeightBits - kColumnWeightBits)));
        };

        int x = 0;
        for (; x + kPixels <= safe; x += kPixels) {
            const Words weights = Simd::Load(taps + x, kLaneBytes);
            const Words levels =
                Simd::PackSigned(interpolate(taps + x, Shuffle(weights, kFirstWeights)),
                                 interpolate(taps + x + 2, Shuffle(weights, kSecondWeights)));
            Simd::Store(destination + x * kRgbBytes, 4 * kRgbBytes, Shuffle(levels ^ kByteSigns, kCloseGaps));
        }
        kPlainKernels.scaleRgb(source, taps + x, destination + x * kRgbBytes, pixels - x);
    }
};

}  // namespace display
