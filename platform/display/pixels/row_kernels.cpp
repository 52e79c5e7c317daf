/*
 * Holds the scalar row kernels and chooses at run time which sets may be used. The kernels work in
 * integers, and their results depend on where each shift drops bits, so a change to the arithmetic
 * here must be matched in the SSSE3 and AVX2 sets.
 */
#include "display/pixels/row_kernels.h"

#include <algorithm>

#include "display/pixels/plane.h"

namespace display {
namespace {

void Yuy2ToRgb(const uint8_t* source, uint8_t* destination, int pairs) {
    using namespace to_rgb;
    // Each product is shifted before the sum; one shift of the whole sum could give other bits.
    // Negative products round down: -1 * 16525 becomes -65.
    const auto term = [](int sample, int factor) { return (sample * factor) >> 8; };
    const auto level = [](int sum) { return static_cast<uint8_t>(std::clamp(sum >> kFractionBits, 0, 255)); };
    for (; pairs > 0; --pairs, source += kYuy2PairBytes) {
        const int u = source[1] - kNeutralChroma;
        const int v = source[3] - kNeutralChroma;
        for (const int y : {source[0], source[2]}) {
            // With neutral chroma, y = 16 gives 596 - 579 = 17 and level 0; y = 235 gives 8756 -
            // 579 = 8177 and level 255.
            const int luma = term(y, kY) + kBias;
            *destination++ = level(luma + term(u, kBlueU));
            *destination++ = level(luma + term(u, kGreenU) + term(v, kGreenV));
            *destination++ = level(luma + term(v, kRedV));
        }
    }
}

void RgbToYuy2(const uint8_t* source, uint8_t* destination, int pairs) {
    using namespace to_yuy2;
    const auto level = [](Factors factors, int blue, int green, int red) {
        // No clamp is needed: the factors and biases keep Y within 16 to 235 and chroma within 16
        // to 240. The chroma factors add up to 0, so grey gives 128.
        const int sum = factors.blue * blue + factors.green * green + factors.red * red + factors.bias;
        return static_cast<uint8_t>(sum >> 8);
    };
    for (; pairs > 0; --pairs, source += kRgbPairBytes) {
        const int blue = source[0] + source[3];
        const int green = source[1] + source[4];
        const int red = source[2] + source[5];
        *destination++ = level(kY, source[0], source[1], source[2]);
        *destination++ = level(kU, blue, green, red);
        *destination++ = level(kY, source[3], source[4], source[5]);
        *destination++ = level(kV, blue, green, red);
    }
}

void ScaleRgb(RowPair source, const Tap* taps, uint8_t* destination, int pixels) {
    for (int x = 0; x < pixels; ++x) {
        const Tap tap = taps[x];
        for (int channel = 0; channel < kRgbBytes; ++channel) {
            *destination++ = Interpolate(source, tap, channel, kRgbBytes);
        }
    }
}

}  // namespace

const RowKernels kPlainKernels{Yuy2ToRgb, RgbToYuy2, ScaleRgb};

std::span<const RowKernels* const> UsableKernels() {
    static constexpr const RowKernels* kSets[] = {&kPlainKernels, &kSsse3Kernels, &kAvx2Kernels};
    // The test for AVX2 includes that the system saves the wide registers.
    __builtin_cpu_init();
    // The number is how many leading entries of kSets to offer; a processor with AVX2 also runs
    // the SSSE3 set.
    const size_t usable = __builtin_cpu_supports("avx2") ? 3 : __builtin_cpu_supports("ssse3") ? 2 : 1;
    return {kSets, usable};
}

}  // namespace display
