/*
 * Checks the routines that copy images, drop a byte per pixel and arrange lens views in one
 * picture. Where a source is painted with its row numbers, one column of the result shows the
 * order, the gaps and any flip. The last test feeds arbitrary sizes and layouts and watches the
 * pixels around the target.
 */
#include "render/core/image_copy.h"

#include <gtest/gtest.h>

#include "core/test_images.h"

namespace orbilens {
namespace {

using Levels = std::vector<int>;
using Bytes = std::vector<uint8_t>;

// Fills targets beforehand; no source here uses this level, so finding it means that a pixel was
// not written.
constexpr int kOld = 99;

// Each row has its number, plus `base`, as its level.
TestImage NumberedRows(Size size, int base) {
    return TestImage::Painted(size, [=](int, int y) { return base + y; });
}

TEST(CopyImageFlip, CopiesRowsInEitherOrderAndOnlyBetweenEqualSizes) {
    const TestImage source = NumberedRows({5, 3}, 1);
    TestImage copy({5, 3}, kOld);
    // Two rows into three, and then a view without data: both are refused before a row is written.
    EXPECT_FALSE(CopyImageFlip(source.View().Rows(0, 2), copy.View(), false));
    EXPECT_FALSE(CopyImageFlip(ConstRgbView{nullptr, 5, 3}, copy.View(), false));
    EXPECT_EQ(copy.Column(0), (Levels{kOld, kOld, kOld}));

    EXPECT_TRUE(CopyImageFlip(source.View(), copy.View(), false));
    EXPECT_EQ(copy.bytes, source.bytes);
    EXPECT_TRUE(CopyImageFlip(source.View(), copy.View(), true));
    EXPECT_EQ(copy.Column(4), (Levels{3, 2, 1}));

    const Bytes yuy2{1, 2, 3, 4, 5, 6, 7, 8};
    Bytes flipped(8);
    EXPECT_TRUE(CopyImageFlip(ConstYuy2View{yuy2.data(), 2, 2}, Yuy2View{flipped.data(), 2, 2}, true));
    EXPECT_EQ(flipped, (Bytes{5, 6, 7, 8, 1, 2, 3, 4}));
}

TEST(CopyBgraToBgr, DropsEveryFourthByte) {
    const Bytes bgra{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0};
    TestImage bgr({2, 2});
    EXPECT_TRUE(CopyBgraToBgr({bgra.data(), 2, 2}, bgr.View()));
    EXPECT_EQ(bgr.bytes, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(CopyRowStripes, ArrangesTheStripOfEachMount) {
    // A radius of 16 gives 13 rows. Those of the right half are numbered from 101.
    const TestImage strip = TestImage::Painted({4, 13}, [](int x, int y) { return 1 + y + x / 2 * 100; });
    // Levels above 100 come from the right half: seven rows of the left half precede five of the
    // right. Each step takes two strip rows and holds at the last, so 4, 6, 8, 10, 12 go on to 13
    // and 13, not 14 and 16.
    const Levels outwards{4, 6, 8, 10, 12, 13, 13, 104, 106, 108, 110, 112};
    const Levels inwards{13, 13, 13, 11, 9, 7, 5, 113, 113, 113, 111, 109};
    const struct {
        StripeLayout layout;
        int width;
        Levels expected;
    } kCases[] = {
        {{16, Mount::Ceiling}, 2, outwards},
        {{16, Mount::Ground}, 2, inwards},
        {{16, Mount::Ceiling, false, true}, 2, inwards},
        {{16, Mount::Ground, false, true}, 2, outwards},
        {{16, Mount::Wall}, 4, {0, 0, 0, 0, 13, 12, 11, 10, 9, 8, 7, 6, 0, 0, 0, 0}},
        {{16, Mount::Wall, true}, 4, {0, 0, 13, 13, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 0, 0}},
    };
    for (const auto& [layout, width, expected] : kCases) {
        // Starting from the old level shows that the zeros expected above and below a wall's strip
        // are written, not left over.
        TestImage image({width, static_cast<int>(expected.size())}, kOld);
        CopyRowStripes(strip.View(), image.View(), layout);
        EXPECT_EQ(image.Column(1), expected);
    }
}

TEST(ComposeQuadView, PlacesTheViewsItIsGivenUprightOrFlipped) {
    const TestImage first = NumberedRows({2, 3}, 10), second = NumberedRows({2, 3}, 20);
    TestImage image({4, 6}, kOld);
    // Views that are not named stay empty and leave their quarter alone, so two calls fill
    // opposite corners of one image. Flipped views show their rows from the last back to the
    // second: 12, 11, and then a row that keeps 99.
    ComposeQuadView({.topLeft = first.View(), .bottomRight = second.View()}, image.View(), true);
    ComposeQuadView({.topRight = first.View(), .bottomLeft = second.View()}, image.View(), false);
    EXPECT_EQ(image.Column(1), (Levels{10, 11, 12, 22, 21, kOld}));
    EXPECT_EQ(image.Column(2), (Levels{12, 11, kOld, 20, 21, 22}));
}

TEST(ComposeTwoViews, PlacesTheFirstPartGiven) {
    const TestImage view = NumberedRows({2, 3}, 10), strip = NumberedRows({4, 3}, 20);
    // The left view wins over the others: given all three, column 1 shows it and column 2 stays
    // black.
    const PanoramaViews all{view.View(), view.View(), strip.View()}, right{.right = view.View()};
    const PanoramaViews below{.strip = strip.View()};
    const struct {
        PanoramaViews views;
        PanoramaLayout layout;
        int column;
        Levels expected;
    } kCases[] = {
        {all, {Mount::Ceiling, true}, 1, {10, 11, 12, 0, 0, 0, 0}},
        {all, {Mount::Ceiling, true}, 2, {0, 0, 0, 0, 0, 0, 0}},
        {right, {Mount::Ground, true}, 2, {12, 11, 0, 0, 0, 0, 0}},
        {right, {Mount::Ceiling, false}, 2, {12, 11, 0, 0, 0, 0, 0}},
        {below, {Mount::Wall, true, 3}, 3, {0, 0, 0, 20, 21, 22, 0}},
        {below, {Mount::Ground, true, 3}, 3, {0, 0, 0, 21, 22, 0, 0}},
        {below, {Mount::Wall, false, 0, 11}, 3, {0, 0, 0, 0, 22, 21, 0}},
    };
    for (const auto& [views, layout, column, expected] : kCases) {
        TestImage image({4, 7});
        ComposeTwoViews(views, image.View(), layout);
        EXPECT_EQ(image.Column(column), expected);
    }
}

TEST(Arranging, StaysInsideImagesOfAnySize) {
    std::mt19937 random;
    const auto size = [&] { return Size{Between(random, 1, 12), Between(random, 1, 12)}; };
    for (int round = 0; round < 2000; ++round) {
        const TestImage part(size(), 1);
        const Size extent = size();
        // One guard row lies above and one below the part that is passed on.
        TestImage canvas({extent.width, extent.height + 2}, kOld);
        const RgbView inner = canvas.View().Rows(1, extent.height);
        const auto mount = static_cast<Mount>(round % 3);
        const bool flag = round % 2 == 0;

        CopyRowStripes(part.View(), inner, {MaybeWild(random, 0, 30), mount, flag, flag});
        ComposeQuadView({part.View(), part.View(), part.View(), part.View()}, inner, flag);
        ComposeTwoViews({.strip = part.View()}, inner,
                        {mount, flag, MaybeWild(random, 0, 15), MaybeWild(random, 0, 30)});
        // These are the pixels just before and just after the inner image in memory, the first
        // that an overrun would reach.
        ASSERT_EQ(canvas.Level(extent.width - 1, 0), kOld);
        ASSERT_EQ(canvas.Level(0, extent.height + 1), kOld);
    }
}

}  // namespace
}  // namespace orbilens
