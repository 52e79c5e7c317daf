/*
 * Feeds painted strips to a motion detector, one frame at a time, and checks the single box that
 * it reports. The detector keeps state from frame to frame, so the order of the Show calls
 * matters. Light, contrast and row order are fixture members that a test changes between frames.
 */
#include "tracker/motion_detector.h"

#include <algorithm>
#include <initializer_list>
#include <random>

#include <gtest/gtest.h>

namespace trevisant {
namespace {

constexpr Size kSize{720, 192};
constexpr int kGrey = 100;

Rect Square(int left, int side = 30) {
    return Rect::At({left, 30}, {side, side});
}

// Shows a detector boxes on a grey, noisy ground.
class MotionDetectorTest : public testing::Test {
protected:
    std::optional<Rect> Show(std::initializer_list<Rect> boxes) {
        std::vector<uint8_t> pixels(size_t{3} * kSize.width * kSize.height);
        const orbilens::RgbView image{pixels.data(), kSize.width, kSize.height};
        // Each byte gets its own noise of 0 to 8 levels, so two frames of a still scene differ.
        std::ranges::generate(pixels, [this] { return m_light + m_noise() % 9; });
        for (const Rect& box : boxes) {
            for (int y = box.top; y < box.bottom; ++y) {
                uint8_t* const row = image.Row(m_bottomUp ? kSize.height - 1 - y : y);
                std::fill(row + 3 * box.left, row + 3 * box.right, m_light + m_contrast);
            }
        }
        return m_detector.Detect({image, m_bottomUp});
    }

    MotionDetector m_detector;
    std::minstd_rand m_noise;
    int m_light = kGrey;
    int m_contrast = 80;
    bool m_bottomUp = true;
};

TEST_F(MotionDetectorTest, ReportsTheLargestMoverFromTheTopInEitherRowOrder) {
    Show({});
    EXPECT_EQ(Show({Square(90), Square(300, 45)}), Square(300, 45));
    m_bottomUp = false;
    EXPECT_EQ(Show({Square(99), Square(309, 45)}), Square(309, 45));
    // A rival that is hardly larger does not take over.
    EXPECT_EQ(Show({Square(108, 48), Square(318, 45)}), Square(318, 45));
    EXPECT_EQ(Show({Square(0)}), (Rect{1, 30, 30, 60}));
}

TEST_F(MotionDetectorTest, NoiseAndLightAreNoTargets) {
    for (; m_light < kGrey + 40; m_light += 1) EXPECT_FALSE(Show({}) || Show({})) << m_light;
    // The light now drops at once from 140 to 20, and the detector must have recovered by the next
    // frame.
    m_light = 20;
    EXPECT_FALSE(Show({}));
    EXPECT_EQ(Show({Square(90)}), Square(90));
}

TEST_F(MotionDetectorTest, NeitherThePlaceThatAMoverLeftNorOneThatStoppedIsFollowed) {
    int left = 90;
    for (; left < 150; left += 9) Show({Square(left)});
    // The loop leaves left at 153, so the square is now at 162, and its box must not stretch back
    // over the trail.
    EXPECT_EQ(Show({Square(left + 9)}), Square(left + 9));
    for (int i = 0; i < 10; ++i) Show({Square(left)});
    EXPECT_FALSE(Show({Square(left)}));
}

TEST_F(MotionDetectorTest, ASelectedMoverIsFollowedAcrossTheSeamUntilItHasGone) {
    Show({});
    // The point is given in a view half the strip's size: doubled, it is (700, 40), inside the
    // square at 690.
    m_detector.Select({350, 20}, {kSize.width / 2, kSize.height / 2});
    EXPECT_EQ(Show({Square(300, 60), Square(690)}), Square(690));
    EXPECT_EQ(Show({Square(309, 60), Square(9)}), Square(9));
    EXPECT_FALSE(Show({Square(318, 60)}));
    // Sixty empty frames are enough to end the selection, after which the larger square counts
    // again.
    for (int i = 0; i < 60; ++i) Show({});
    EXPECT_EQ(Show({Square(420, 60)}), Square(420, 60));
}

TEST_F(MotionDetectorTest, TheSensitivityDecidesWhetherAFaintMoverCounts) {
    // A square 24 levels above the ground is only 16 above its brightest noise.
    m_contrast = 24;
    Show({});
    EXPECT_FALSE(Show({Square(90)}));
    m_detector.SetSensitivity(kMostSensitivity);
    EXPECT_EQ(Show({Square(300)}), Square(300));
}

TEST_F(MotionDetectorTest, TakesAStripSmallerThanItsGridAndAPointOutsideIt) {
    const uint8_t pixel[3] = {};
    m_detector.Select({INT32_MAX, INT32_MIN}, {1, 1});
    EXPECT_FALSE(m_detector.Detect({{pixel, 1, 1}}));
}

}  // namespace
}  // namespace trevisant
