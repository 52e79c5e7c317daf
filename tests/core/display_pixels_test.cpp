/*
 * Checks pixel conversion and scaling on noise images in two ways. The plain kernels are the
 * reference for the faster sets, which must give the same bytes. The fastest set is then held
 * against the BT.601 formulas and bilinear interpolation in floating point, within a small
 * tolerance, so the plain kernels and the others answer to the same mathematics.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "display/pixels/convert.h"
#include "display/pixels/scale.h"

namespace display {
namespace {

using Bytes = std::vector<uint8_t>;

// Noise that begins at any alignment and ends with its allocation, where the sanitizer watches.
template <int kBytesPerPixel>
class Noise {
public:
    // One seed fixes both the alignment and the bytes, so equal arguments give equal objects: seed
    // 33 skips one byte. Of the 384 values drawn, -64 to 319, 65 end as 0 and as many as 255,
    // about a sixth each.
    Noise(Size size, unsigned seed) : m_size(size), m_skipped(seed % 32) {
        std::minstd_rand random(seed + 1);
        m_bytes = Bytes(m_skipped + size.width * size.height * kBytesPerPixel);
        // The extremes are where 16-bit arithmetic overflows, so they get more than their share.
        for (uint8_t& byte : m_bytes) byte = std::clamp(static_cast<int>(random() % 384) - 64, 0, 255);
    }

    orbilens::ImageView<uint8_t, kBytesPerPixel> View() {
        return {m_bytes.data() + m_skipped, m_size.width, m_size.height};
    }
    // Compares the skipped bytes in front of the image too, so a kernel that writes there is
    // noticed.
    bool operator==(const Noise&) const = default;

private:
    Size m_size;
    size_t m_skipped;
    Bytes m_bytes;
};

using RgbNoise = Noise<kRgbBytes>;
using Yuy2Noise = Noise<kYuy2Bytes>;

const RowKernels& Fastest() {
    return *UsableKernels().back();
}

void Scale(const RowKernels& kernels, RgbView source, RgbView destination) {
    ScaleRgb(kernels, RgbPlane::Of(source), RgbPlane::Of(destination));
}

struct Scaling {
    Size from;
    Size to;
};
constexpr Scaling kScalings[] = {
    {{1, 1}, {1, 1}},       {{1, 1}, {37, 5}},      {{37, 5}, {1, 1}},     {{2, 2}, {301, 9}},
    {{3, 9}, {40, 2}},      {{64, 48}, {32, 24}},   {{65, 7}, {65, 7}},    {{65, 7}, {65, 11}},
    {{333, 21}, {250, 13}}, {{1000, 3}, {4101, 2}}, {{32767, 2}, {19, 3}}, {{2, 32767}, {3, 19}},
    {{19, 2}, {32767, 1}},  {{2, 19}, {1, 32767}},
};

// Compares one channel of a scaled image with bilinear interpolation in floating point.
void ExpectBilinear(auto source, auto scaled, int offset, int step) {
    // Counts the samples of one channel in a row. Three YUY2 pixels take 6 bytes, giving (6 - 1 +
    // 3) / 4 = 2 for U but (6 - 3 + 3) / 4 = 1 for V; one pixel gives V none, and neutral chroma
    // is expected.
    const auto columns = [=](auto image) {
        return static_cast<int>(image.RowBytes() - offset + step - 1) / step;
    };
    // Lines up pixel centres: halving 64 columns puts column 0 at 0.5 x 2 - 0.5 = 0.5, midway
    // between two samples. The clamp repeats the edge and keeps the rounded-up index inside the
    // row.
    const auto position = [](int index, int from, int to) {
        return std::clamp((index + 0.5) * from / to - 0.5, 0.0, from - 1.0);
    };
    const auto across = [=](double row, double x) {
        const uint8_t* samples = source.Row(static_cast<int>(row)) + offset;
        return std::lerp(samples[static_cast<int>(x) * step], samples[static_cast<int>(std::ceil(x)) * step],
                         x - std::floor(x));
    };
    for (int row = 0; row < scaled.height; ++row) {
        const double y = position(row, source.height, scaled.height);
        for (int column = 0; column < columns(scaled); ++column) {
            double expected = kNeutralChroma;
            if (columns(source) > 0) {
                const double x = position(column, columns(source), columns(scaled));
                expected = std::lerp(across(y, x), across(std::ceil(y), x), y - std::floor(y));
            }
            // Half a level of rounding, and 1/256 pixel on a full step.
            ASSERT_NEAR(scaled.Row(row)[offset + column * step], expected, 1.51)
                << source.width << " x " << source.height << " to " << scaled.width << " x " << scaled.height
                << ", column " << column << ", row " << row << ", byte " << offset;
        }
    }
}

TEST(DisplayPixels, FasterKernelsGiveThePlainBits) {
    if (UsableKernels().size() == 1) GTEST_SKIP() << "this processor runs the plain kernels only";
    std::minstd_rand random;
    const auto upTo = [&](int most) { return 1 + static_cast<int>(random() % most); };
    for (int round = 0; round < 1000; ++round) {
        // Widths run through 1 to 200 five times, so vector loops meet remainders of many lengths.
        const Size size{1 + round % 200, upTo(4)};
        const Size scaled{upTo(round % 2 ? 40 : 400), upTo(6)};
        RgbNoise rgb(size, random());
        Yuy2Noise yuy2(size, random());
        const unsigned seed = random();
        const auto run = [&](const RowKernels& kernels) {
            // The outputs begin as the same noise for each set of kernels, so a pixel that one set
            // leaves unwritten can show up as a difference.
            std::tuple results{RgbNoise(size, seed), Yuy2Noise(size, seed), RgbNoise(scaled, seed)};
            Yuy2ToRgb(kernels, yuy2.View(), std::get<0>(results).View());
            RgbToYuy2(kernels, rgb.View(), std::get<1>(results).View());
            Scale(kernels, rgb.View(), std::get<2>(results).View());
            return results;
        };
        const auto plain = run(kPlainKernels);
        for (size_t set = 1; set < UsableKernels().size(); ++set) {
            ASSERT_TRUE(run(*UsableKernels()[set]) == plain) << "set " << set << ", round " << round;
        }
    }
}

TEST(DisplayPixels, Yuy2BecomesRgbByBt601) {
    for (const Size size : {Size{1, 50}, Size{2, 50}, Size{3, 50}, Size{1001, 100}}) {
        Yuy2Noise yuy2(size, 1);
        RgbNoise rgb(size, 2);
        Yuy2ToRgb(Fastest(), yuy2.View(), rgb.View());
        for (int row = 0; row < size.height; ++row) {
            for (int x = 0; x < size.width; ++x) {
                const uint8_t* pair = yuy2.View().Row(row) + x / 2 * kYuy2PairBytes;
                // True for the last pixel of an odd width, whose half pair has no V of its own. It
                // borrows byte 3 of the pair before, at pair[-1], or neutral 128 if the row is one
                // pixel wide.
                const bool alone = x / 2 == size.width / 2;
                const double y = (pair[x % 2 * 2] - 16) * 255.0 / 219;
                const double u = (pair[1] - 128) * 255.0 / 224;
                const double v = ((!alone ? pair[3] : x > 0 ? pair[-1] : 128) - 128) * 255.0 / 224;
                const double expected[] = {y + 1.772 * u, y - 0.344136 * u - 0.714136 * v, y + 1.402 * v};
                for (int channel = 0; channel < kRgbBytes; ++channel) {
                    ASSERT_NEAR(rgb.View().Row(row)[x * kRgbBytes + channel],
                                std::clamp(expected[channel], 0.0, 255.0), 0.6)
                        << "column " << x << " of " << size.width << ", channel " << channel;
                }
            }
        }
    }
}

TEST(DisplayPixels, RgbBecomesYuy2ByBt601) {
    const auto luma = [](const uint8_t* pixel) {
        return 0.114 * pixel[0] + 0.587 * pixel[1] + 0.299 * pixel[2];
    };
    for (const Size size : {Size{1, 50}, Size{2, 50}, Size{3, 50}, Size{1001, 100}}) {
        RgbNoise rgb(size, 1);
        Yuy2Noise yuy2(size, 2);
        RgbToYuy2(Fastest(), rgb.View(), yuy2.View());
        for (int row = 0; row < size.height; ++row) {
            for (int x = 0; x < size.width; ++x) {
                const uint8_t* pixel = rgb.View().Row(row) + x * kRgbBytes;
                // x ^ 1 is the other pixel of the pair. In a width of 3, column 2 has no partner 3
                // and is averaged with itself.
                const uint8_t* other = rgb.View().Row(row) + std::min(x ^ 1, size.width - 1) * kRgbBytes;
                const int channel = x % 2 * 2;  // U follows blue, V red
                const double difference = (pixel[channel] + other[channel] - luma(pixel) - luma(other)) / 2;
                const uint8_t* result = yuy2.View().Row(row) + x * kYuy2Bytes;
                ASSERT_NEAR(result[0], 16 + luma(pixel) * 219 / 255, 1) << x << " of " << size.width;
                // U and V are scaled by 2 x (1 - 0.114) = 1.772 and 2 x (1 - 0.299) = 1.402. Pure
                // blue gives 225.93 / 1.772 x 224 / 255 = 112, so U is 240.
                ASSERT_NEAR(result[1], 128 + difference / (x % 2 ? 1.402 : 1.772) * 224 / 255, 1)
                    << x << " of " << size.width;
            }
        }
    }
}

TEST(DisplayPixels, EveryChannelIsScaledBilinearly) {
    for (const auto& [from, to] : kScalings) {
        RgbNoise rgb(from, 1), scaledRgb(to, 2);
        Scale(Fastest(), rgb.View(), scaledRgb.View());
        for (int channel = 0; channel < kRgbBytes; ++channel) {
            ExpectBilinear(rgb.View(), scaledRgb.View(), channel, kRgbBytes);
        }

        Yuy2Noise yuy2(from, 3), scaledYuy2(to, 4);
        ScaleYuy2(yuy2.View(), scaledYuy2.View());
        // Luma is in every second byte, U and V in every fourth, so each chroma channel is scaled
        // as a row of its own with about half the samples.
        ExpectBilinear(yuy2.View(), scaledYuy2.View(), 0, kYuy2Bytes);
        ExpectBilinear(yuy2.View(), scaledYuy2.View(), 1, kYuy2PairBytes);
        ExpectBilinear(yuy2.View(), scaledYuy2.View(), 3, kYuy2PairBytes);
    }
}

}  // namespace
}  // namespace display
