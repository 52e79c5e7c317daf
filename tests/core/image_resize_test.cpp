/*
 * Checks the two ways of resizing 24-bit images, a single call and a scaler whose tables are first
 * built for one pair of sizes. They differ at the lower edge: the call extrapolates beyond the
 * last row, while the scaler goes back a row.
 */
#include "render/core/image_resize.h"

#include <gtest/gtest.h>

#include "core/test_images.h"

namespace orbilens {
namespace {

using Levels = std::vector<int>;

TestImage Scaled(const TestImage& source, Size size) {
    TestImage output(size);
    ImageScaler scaler;
    EXPECT_TRUE(scaler.Init(source.size, size));
    EXPECT_TRUE(scaler.ScaleRGB24(source.View(), output.View()));
    return output;
}

TestImage Resized(const TestImage& source, Size size) {
    TestImage output(size);
    EXPECT_TRUE(ResizeBilinear24(source.View(), output.View()));
    return output;
}

TEST(ResizeBilinear24, HalvesInStepsOfSlightlyMoreThanTwoPixels) {
    // The steps of 2049 / 1024 creep from the black even columns and rows toward the white odd ones.
    const auto stripes = [](int x, int y) { return (x % 2 || y % 2) ? 255 : 0; };
    const TestImage half = Resized(TestImage::Painted({640, 480}, stripes), {320, 240});
    EXPECT_EQ(half.Level(0, 0), 0);
    // Column 319 samples 319 x 2049 / 1024, which is 638 and 319/1024, so white column 639
    // contributes 255 x 319 / 1024 = 79.
    EXPECT_EQ(half.Level(319, 0), 255 * 319 / 1024);
    EXPECT_EQ(half.Level(0, 239), 255 * 239 / 1024);
}

TEST(ResizeBilinear24, ExtrapolatesPastTheLastRowWithoutWrapping) {
    const auto enlarged = [](int top, int bottom) {
        return Resized(TestImage::Painted({2, 2}, [=](int, int y) { return y ? bottom : top; }), {2, 4})
            .Column(0);
    };
    // Rows are sampled at 0, 0.5, 1 and 1.5. The last goes half a difference past the end: 140 +
    // 20 here, 300 held at 255 and -100 held at 0 below.
    EXPECT_EQ(enlarged(100, 140), (Levels{100, 120, 140, 160}));
    EXPECT_EQ(enlarged(0, 200), (Levels{0, 100, 200, 255}));
    EXPECT_EQ(enlarged(200, 0), (Levels{200, 100, 0, 0}));
}

TEST(ImageScaler, InterpolatesAndStepsBackOnTheLastRow) {
    const TestImage ramp = TestImage::Painted({3, 3}, [](int x, int y) { return 10 * x + 100 * y; });
    EXPECT_EQ(Scaled(ramp, {3, 3}).Column(2), (Levels{20, 120, 120}));

    const TestImage doubled = Scaled(ramp, {6, 6});
    // Row 5 would lie at 2.5, beyond the last source row, and is taken at 1.5 instead: 5 + 150 =
    // 155. Columns hold at the edge, so column 5 keeps 20.
    EXPECT_EQ(doubled.Column(1), (Levels{5, 55, 105, 155, 205, 155}));
    EXPECT_EQ(doubled.Level(5, 0), 20);
}

TEST(ImageScaler, ShrinksAnInterlacedFrameFromOneField) {
    const TestImage frame = TestImage::Painted({8, 576}, [](int, int y) { return y % 2 ? 255 : 40; });
    // Up to 288 rows, half of 576, are made of the even rows alone, which have level 40; one row
    // more brings in the white field.
    for (const int rows : {288, 200}) EXPECT_EQ(Scaled(frame, {4, rows}).Column(1), Levels(rows, 40));
    EXPECT_NE(Scaled(frame, {4, 289}).Column(1), Levels(289, 40));
}

TEST(ImageScaler, RefusesImagesOfOtherSizes) {
    TestImage large({8, 8}), small({4, 4});
    ImageScaler scaler;
    ASSERT_TRUE(scaler.Init({8, 8}, {4, 4}));
    EXPECT_FALSE(scaler.ScaleRGB24(large.View().Rows(0, 7), small.View()));
    EXPECT_FALSE(scaler.ScaleRGB24(large.View(), small.View().Rows(0, 3)));
    scaler.FreeTables();
    EXPECT_FALSE(scaler.ScaleRGB24(large.View(), small.View()));
}

TEST(Resizing, KeepsAPlainColourAtAnySize) {
    constexpr Size kSizes[] = {{1, 1}, {2, 2}, {7, 5}, {1, 289}, {3, 601}, {5000, 2}, {2, 5000}};
    const auto plain = [](Size size) {
        TestImage image(size);
        for (size_t i = 0; i < image.bytes.size(); ++i)
            image.bytes[i] = static_cast<uint8_t>(255 - i % 3 * 100);
        return image;
    };
    for (const Size from : kSizes) {
        for (const Size to : kSizes) {
            EXPECT_EQ(Scaled(plain(from), to).bytes, plain(to).bytes);
            EXPECT_EQ(Resized(plain(from), to).bytes, plain(to).bytes);
        }
    }
}

}  // namespace
}  // namespace orbilens
