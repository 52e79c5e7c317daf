/*
 * Paints discs of known centre and radius and checks what the automatic fit makes of them, then
 * tests the circumcentre of three points by itself. An accepted fit must match the painted circle
 * within a pixel or two; a refused one falls back to the middle of the picture.
 */
#include "render/core/circle_fit.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/test_images.h"

namespace orbilens {
namespace {

// A disc that is only just lit, in a surround that only just is not, with specks two pixels wide.
TestImage Disc(Size size, Point centre, int radius) {
    return TestImage::Painted(size, [=](int x, int y) {
        const bool speck = x == 2 || x == 3 || x == size.width - 1;
        return speck || std::hypot(x - centre.x, y - centre.y) <= radius ? 48 : 47;
    });
}

TEST(CircleFit, FindsADiscNearTheMiddle) {
    const struct {
        Size size;
        Point centre;
        int radius;
    } kCases[] = {
        {{640, 480}, {320, 240}, 230}, {{640, 480}, {305, 251}, 200}, {{1400, 2200}, {710, 1090}, 680}};
    for (const auto& [size, centre, radius] : kCases) {
        const FisheyeCircleFit fit = AutoFitFisheyeCircle(Disc(size, centre, radius).View());
        EXPECT_TRUE(fit.accepted);
        EXPECT_NEAR(fit.centre.x, centre.x, 1);
        EXPECT_NEAR(fit.centre.y, centre.y, 2);
        EXPECT_NEAR(fit.radius, radius, 2);
        EXPECT_NEAR(fit.halfWidth, radius, 1);
    }
}

// A thirty-second of the width of 640 is 20 pixels: 340 lies 20 from the middle at 320 and passes,
// 341 lies 21 away and does not.
TEST(CircleFit, AcceptsACentreUpToAThirtySecondOffTheMiddle) {
    EXPECT_TRUE(AutoFitFisheyeCircle(Disc({640, 480}, {340, 240}, 200).View()).accepted);

    const FisheyeCircleFit fit = AutoFitFisheyeCircle(Disc({640, 480}, {341, 240}, 200).View());
    EXPECT_FALSE(fit.accepted);
    EXPECT_EQ(fit.centre, (Point{320, 240}));
}

TEST(CircleFit, TakesTheMiddleOfADarkOrTinyPicture) {
    const FisheyeCircleFit dark = AutoFitFisheyeCircle(TestImage({320, 480}).View());
    EXPECT_FALSE(dark.accepted);
    EXPECT_EQ(dark.centre, (Point{160, 240}));
    EXPECT_EQ(dark.radius, 200);
    EXPECT_EQ(dark.halfWidth, 0);

    EXPECT_FALSE(AutoFitFisheyeCircle(TestImage({1, 1}, 255).View()).accepted);
    EXPECT_FALSE(AutoFitFisheyeCircle({}).accepted);
}

TEST(Circumcentre3, IsFoundUnlessThePointsAreInLine) {
    // The angle at 20, 10 is a right one, so the centre is halfway along the opposite side: (20 +
    // 80) / 2 and (70 + 10) / 2.
    EXPECT_EQ(Circumcentre3({20, 10}, {20, 70}, {80, 10}), (Point{50, 40}));
    EXPECT_EQ(Circumcentre3({0, 50}, {50, 0}, {100, 50}), (Point{50, 50}));
    EXPECT_EQ(Circumcentre3({0, 0}, {10, 10}, {20, 20}), std::nullopt);
    // The last point is one pixel off the line, which would put the centre some two million pixels
    // away.
    EXPECT_EQ(Circumcentre3({0, 0}, {1000, 1000}, {2000, 2001}), std::nullopt);
}

}  // namespace
}  // namespace orbilens
