/*
 * Paints lens pictures whose colours encode their own coordinates, then checks the lens search and
 * the views drawn from them. The engine tests find the lens, set input and output, choose a
 * layout, aim where needed, and draw. The colours of an output pixel lead back to the frame
 * position it came from, and that position gives an angle to compare.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "panomorph/engine/engine.h"

namespace panomorph {
namespace {

using orbilens::RgbImage;
using orbilens::Size;

constexpr Size kFrame{640, 480};
constexpr Ellipse kLens{330, 236, 300, 220};

double Radii(const Ellipse& lens, int x, int y) {
    return std::hypot((x - lens.x) / lens.radiusX, (y - lens.y) / lens.radiusY);
}

// Where it is lit, red tells the column and green the row. The dark has a sensor's noise.
RgbImage Paint(const std::function<bool(int x, int y)>& isLit) {
    RgbImage image;
    EXPECT_TRUE(image.Resize(kFrame));
    std::minstd_rand noise;
    for (int y = 0; y < kFrame.height; ++y) {
        for (int x = 0; x < kFrame.width; ++x) {
            uint8_t* const pixel = image.View().Row(y) + 3 * x;
            const bool lit = isLit(x, y);
            // Lit pixels hold 200 here because the other two channels are near 0 at low rows and
            // columns. Dark noise stays at 23 or less.
            pixel[0] = static_cast<uint8_t>(lit ? 200 : noise() % 24);
            pixel[1] = static_cast<uint8_t>(lit ? y * 255 / kFrame.height : 0);
            pixel[2] = static_cast<uint8_t>(lit ? x * 255 / kFrame.width : 0);
        }
    }
    return image;
}

RgbImage Paint(const Ellipse& lens) {
    return Paint([&](int x, int y) { return Radii(lens, x, y) <= 1; });
}

TEST(LensFinder, FindsCirclesAndEllipsesDespiteCropsShadowsAndCaptions) {
    // The third lens reaches from row -40 to 540 and so loses both ends in a frame of 480 rows;
    // the fourth is taller than wide.
    for (const Ellipse lens : {kLens, {320, 240, 230, 230}, {300, 250, 290, 290}, {320, 240, 150, 235}}) {
        const auto found = FindLensEllipse(Paint([&](int x, int y) {
                                               const bool shadow = x > 380 && x < 420 && y < 120;
                                               const bool caption = x > 5 && x < 90 && y > 8 && y < 24;
                                               return (Radii(lens, x, y) <= 1 && !shadow) || caption;
                                           }).View());
        ASSERT_TRUE(found) << lens.radiusX;
        EXPECT_NEAR(found->x, lens.x, 1);
        EXPECT_NEAR(found->y, lens.y, 1);
        EXPECT_NEAR(found->radiusX, lens.radiusX, 1);
        EXPECT_NEAR(found->radiusY, lens.radiusY, 1);
    }
}

TEST(LensFinder, RefusesAnythingElse) {
    std::minstd_rand random;
    // Some of these share a trait with a lens: the lamp is round but has a radius of only 80, and
    // the ring has a lens outline but a dark middle.
    const std::pair<const char*, std::function<bool(int, int)>> pictures[] = {
        {"dark", [](int, int) { return false; }},
        {"lit", [](int, int) { return true; }},
        {"noise", [&](int, int) { return random() % 2 == 0; }},
        {"letterbox", [](int, int y) { return y > 60 && y < 420; }},
        {"rectangle", [](int x, int y) { return x > 60 && x < 580 && y > 40 && y < 440; }},
        {"diamond", [](int x, int y) { return std::abs(x - 320) + std::abs(y - 240) < 230; }},
        {"lamp", [](int x, int y) { return std::hypot(x - 320, y - 240) < 80; }},
        {"ring", [](int x, int y) { return std::abs(Radii(kLens, x, y) - 0.95) < 0.05; }},
        {"hole", [](int x, int y) { return Radii(kLens, x, y) > 1; }},
    };
    for (const auto& [name, isLit] : pictures) EXPECT_FALSE(FindLensEllipse(Paint(isLit).View())) << name;
}

class PanomorphEngine : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_engine.FindLens(m_input.View()) && m_engine.SetInput(m_input.View()));
        ASSERT_TRUE(m_output.Resize({401, 301}) && m_engine.SetOutput(m_output.View()));
    }

    // The point shows what lies so many degrees right of and above the lens axis, as the frame has them.
    void ExpectAngles(int x, int y, double right, double up) {
        ASSERT_TRUE(m_engine.Draw());
        const uint8_t* const pixel = m_output.View().Row(y) + 3 * x;
        // Undoes the painting and takes one radius from the centre as 90 degrees. One colour step
        // is 640 / 255 = 2.5 columns, or 0.75 degrees, which the tolerance of 2 degrees has to
        // cover.
        const auto degrees = [](int code, int length, double centre, double radius) {
            return ((code + 2.0) * length / 255 - centre) / radius * 90;
        };
        EXPECT_NEAR(degrees(pixel[2], kFrame.width, kLens.x, kLens.radiusX), right, 2) << x << ' ' << y;
        EXPECT_NEAR(degrees(pixel[1], kFrame.height, kLens.y, kLens.radiusY), up, 2) << x << ' ' << y;
    }

    const RgbImage m_input = Paint(kLens);
    RgbImage m_output;
    Engine m_engine;
};

TEST_F(PanomorphEngine, AnglesAreDegrees) {
    m_engine.SetLayout(ViewType::Ptz, CameraPosition::Wall);
    m_engine.Aim(1, {30, 0, 90});
    ExpectAngles(200, 150, 30, 0);
    ExpectAngles(0, 150, -15, 0);
    // The view is a flat projection, so angles do not grow evenly: halfway to the right edge is
    // atan(0.5 * tan 45) = 26.6 degrees from the middle, not 22.5.
    ExpectAngles(300, 150, 30 + std::atan(0.5) * 180 / std::numbers::pi, 0);
    m_engine.Aim(1, {0, 10, 160});
    ExpectAngles(200, 150, 0, 10);
    m_engine.Aim(1, {0, 0, 160});
    ExpectAngles(400, 150, 80, 0);

    m_engine.SetLayout(ViewType::Ptz, CameraPosition::Ceiling);
    // The lens axis points straight down at tilt -90, so tilt -50 lies 90 - 50 = 40 degrees off
    // it.
    m_engine.Aim(1, {90, -50, 90});
    ExpectAngles(200, 150, 40, 0);
    m_engine.SetLayout(ViewType::Ptz, CameraPosition::Ground);
    m_engine.Aim(1, {90, 50, 90});
    ExpectAngles(200, 150, -40, 0);

    m_engine.SetLayout(ViewType::Peri, CameraPosition::Ceiling);
    // Each half of the output shows half a turn: columns 200 and 400 are 90 degrees apart, and the
    // lower half looks the opposite way from the upper.
    ExpectAngles(200, 75, 0, 57.5);
    ExpectAngles(400, 75, 57.5, 0);
    ExpectAngles(200, 225, 0, -57.5);
}

TEST_F(PanomorphEngine, ViewsStopAtTheirLimits) {
    ASSERT_TRUE(m_engine.SetZoomLimits({90, 180}));
    // On a ceiling, pan wraps (370 becomes 10) and the field is held between 90 and 180. The
    // limiting tilts for ceiling and ground keep 0.4 of the field from the horizon: 36 at 90, 40
    // at 100.
    const struct {
        CameraPosition position;
        Pose asked, reached;
    } cases[] = {
        {CameraPosition::Ceiling, {370, 0, 10}, {10, -36, 90}},
        {CameraPosition::Ceiling, {-190, -500, 500}, {170, -90, 180}},
        {CameraPosition::Ground, {0, -20, 100}, {0, 40, 100}},
        {CameraPosition::Wall, {-400, 400, 100}, {-40, 50, 100}},
    };
    for (const auto& [position, asked, reached] : cases) {
        m_engine.SetLayout(ViewType::Quad, position);
        EXPECT_TRUE(m_engine.Aim(4, asked));
        EXPECT_EQ(m_engine.PoseOf(4), reached) << asked.pan;
        EXPECT_TRUE(m_engine.Draw());
    }
    EXPECT_FALSE(m_engine.Aim(5, {}));
    // NaN compares false with every limit, so clamping alone could let it through.
    EXPECT_FALSE(m_engine.Aim(1, {std::numeric_limits<float>::quiet_NaN(), 0, 90}));
}

TEST_F(PanomorphEngine, DrawsAnySizeAndLetsGoOfOldImages) {
    const RgbImage cropped = Paint({320, 240, 300, 300});
    ASSERT_TRUE(m_engine.FindLens(cropped.View()));
    // Finding a lens drops the earlier input, so drawing fails until SetInput is called again.
    EXPECT_FALSE(m_engine.Draw());
    ASSERT_TRUE(m_engine.SetInput(cropped.View()));
    for (const ViewType type : {ViewType::Ptz, ViewType::Quad, ViewType::Peri}) {
        for (const Size size : {Size{1, 1}, {3, 700}, {700, 3}}) {
            RgbImage output;
            ASSERT_TRUE(output.Resize(size) && m_engine.SetOutput(output.View()));
            EXPECT_TRUE(m_engine.SetLayout(type, CameraPosition::Ceiling) && m_engine.Draw());
        }
    }
}

}  // namespace
}  // namespace panomorph
