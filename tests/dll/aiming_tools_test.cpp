// The two ways to aim the single view at a spot: the picture-in-picture and the drag box.
#include <cmath>
#include <numbers>

#include "dll/harness/harness.h"

namespace harness {
namespace {

// The pane is 640 x 480, so kMiddle is its middle as well as that of the viewer.
constexpr Rect kPanePlace = {700, 0, 1340, 480};
constexpr Point kMiddle = {320, 240};
// The picture-in-picture of a 640 x 480 view is 160 x 120 and the source 1280 x 960, so a click at
// (102, 72) means the source spot (816, 576).
constexpr int kSourcePixelsPerPipPixel = 8;
constexpr int kDragBoxButton = 1044, kPaneDragBoxButton = 1068;
// One menu command for both directions: chosen once it hides the picture-in-picture, chosen again
// it brings it back.
constexpr UINT kDisablePip = 32867;

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The angle between two places of the source, seen from the lens's centre.
double DegreesApart(Point a, Point b) {
    const auto bearing = [](Point p) { return std::atan2(p.y - 480, p.x - 640); };
    // The remainder folds the difference into half a turn either way, so bearings of 179 and -179
    // degrees are 2 apart and not 358.
    return std::abs(std::remainder(bearing(a) - bearing(b), 2 * std::numbers::pi)) * 180 / std::numbers::pi;
}

// Where the picture shows no source, the answer is a point far outside it. A check for nearness
// then fails as it should, while a check for a large distance passes.
Point SourceAt(const Picture& shown, Point point) {
    return SourcePointAt(shown, point).value_or(Point{-1000, -1000});
}

class AimingTest : public DllTest {
protected:
    const Frame m_coded{CodedPicture()};
};

TEST_F(AimingTest, AClickInThePipTurnsTheViewToThatSpot) {
    SKIP_IN_32_BIT();
    for (const int mount : kMounts) {
        Camera& camera = Open({.mount = mount, .mode = FE_VIEW_SINGLE, .pictureInPicture = true});
        camera.Show(m_coded);
        // One lies straight above the centre.
        for (const Point click : {Point{102, 72}, {80, 40}}) {
            SCOPED_TRACE(testing::Message() << "mount " << mount << ", " << click);
            mouse::Click(PipOf(camera.Window()), click);
            const Point spot = {click.x * kSourcePixelsPerPipPixel, click.y * kSourcePixelsPerPipPixel};
            // Show pushes a frame after the click and returns the turned view, whose middle must
            // lie within 35 source pixels of the clicked spot.
            EXPECT_LT(Distance(SourceAt(camera.Show(m_coded), kMiddle), spot), 35);
        }
        camera.Close();
    }
}

TEST_F(AimingTest, TheProcessorTurnsTowardsItToo) {
    for (const int mount : {FE_MOUNT_CEILING, FE_MOUNT_GROUND}) {
        Camera& camera =
            Open({.path = Path::Processor, .mount = mount, .mode = FE_VIEW_SINGLE, .pictureInPicture = true});
        camera.Show(m_coded);
        mouse::Wheel(camera.Window(), kMiddle, 30);
        for (const Point click : {Point{110, 80}, {80, 25}, {50, 70}}) {
            SCOPED_TRACE(testing::Message() << "mount " << mount << ", " << click);
            mouse::Click(PipOf(camera.Window()), click);
            const Point spot = {click.x * kSourcePixelsPerPipPixel, click.y * kSourcePixelsPerPipPixel};
            const Point shown = SourceAt(camera.Show(m_coded), kMiddle);
            // Both limits are needed. The clicked spots lie some 250 to 290 source pixels from the
            // centre, where 100 pixels sideways would still allow an error of over 20 degrees.
            EXPECT_LT(DegreesApart(shown, spot), 15) << shown;
            EXPECT_LT(Distance(shown, spot), 100) << shown;
        }
        camera.Close();
    }
}

TEST_F(AimingTest, ThePipShowsTheLensCanBeMovedAndComesAndGoes) {
    SKIP_IN_32_BIT();
    const Camera& camera = Open({.mode = FE_VIEW_SINGLE, .pictureInPicture = true});
    const Point before = SourceAt(camera.Show(m_coded), kMiddle);
    const HWND pip = PipOf(camera.Window());
    EXPECT_EQ(ScreenArea(pip), (Rect{480, 360, 640, 480}));
    const Picture small = Capture(pip);
    EXPECT_LT(Distance(SourceAt(small, {50, 30}), {400, 240}), 25);
    // At eight to one this corner would be (32, 32) if the small picture covered it. A colour of
    // the view behind, or one that gives no source point at all, lands far from there.
    EXPECT_GT(Distance(SourceAt(small, {4, 4}), {32, 32}), 100) << "Outside the lens the view shows through";
    // A square of 14 pixels round (80, 60), the middle of the 160 x 120 picture.
    EXPECT_GT(small.Crop({73, 53, 87, 67}).Share(kRed), 0.1) << "The marker starts in the middle";

    // The drag starts inside the picture-in-picture and goes 100 pixels to the left, which moves
    // the small window by as much. It must not count as aiming, so the middle of the view has to
    // stay on the very same source point.
    mouse::Drag(camera.Window(), {580, 420}, {480, 420});
    EXPECT_EQ(ScreenArea(pip), (Rect{380, 360, 540, 480}));
    EXPECT_EQ(SourceAt(camera.Show(m_coded), kMiddle), before);

    camera.ChooseFromMenu(kDisablePip);
    EXPECT_FALSE(IsWindowVisible(pip));
    camera.ChooseFromMenu(kDisablePip);
    // It comes back in its corner, not at the place it was dragged to.
    EXPECT_EQ(ScreenArea(pip), (Rect{480, 360, 640, 480}));
    EXPECT_TRUE(IsWindowVisible(pip));
    // A place without extent comes in between, and the next size must still be laid out afresh: a
    // quarter of 802 rounds down to 200 and a quarter of 600 is 150, so the corner runs from (602,
    // 450) to (802, 600).
    camera.Move({0, 0, 0, 0});
    camera.Move({0, 0, 802, 600});
    EXPECT_EQ(ScreenArea(pip), (Rect{602, 450, 802, 600}));
    camera.SetMode(FE_VIEW_QUAD);
    EXPECT_FALSE(IsWindowVisible(pip));
}

TEST_F(AimingTest, APanesPipAimsWithoutANewFrame) {
    const Camera& camera =
        Open({.place = {0, 0, 320, 200}, .mode = FE_VIEW_SINGLE, .pictureInPicture = true});
    const Pane pane(camera, 0, m_window.Handle(), kPanePlace);
    camera.Show(m_coded, pane.Window());
    // The option was given, yet the small camera window keeps its picture-in-picture hidden, so
    // the click below goes to the pane's.
    EXPECT_FALSE(IsWindowVisible(PipOf(camera.Window())));

    mouse::Click(PipOf(pane.Window()), {60, 75});
    // Waiting for the screen pushes nothing, so the turn has to be drawn from the frame already
    // shown. The click at (60, 75) stands for (480, 600).
    WaitForScreen(pane.Window(), [](const Picture& now) {
        return Distance(SourceAt(now, kMiddle), {480, 600}) < 35;
    });
    WaitForScreen(PipOf(pane.Window()), [](const Picture& now) {
        return now.Crop({53, 68, 67, 82}).Share(kRed) > 0.1;
    });
}

TEST_F(AimingTest, ANewPanesMarkerStartsWhereTheFirstPresetsWasSaved) {
    Camera& camera = Open({.place = {0, 0, 320, 200}, .mode = FE_VIEW_SINGLE, .pictureInPicture = true});
    // In units of the 768 x 420 canvas, as (60, 80) in the picture-in-picture of a 640 x 480 pane.
    camera.Settings().Set("PIPPosv90_x0", 72);
    // 72 * 640 / 768 is 60 and 70 * 480 / 420 is 80.
    camera.Settings().Set("PIPPosv90_y0", 70);
    camera.Show(m_coded);
    const Pane pane(camera, 0, m_window.Handle(), kPanePlace);
    camera.Show(m_coded, pane.Window());
    WaitForScreen(PipOf(pane.Window()), [](const Picture& now) {
        return now.Crop({53, 73, 67, 87}).Share(kRed) > 0.1;
    }).Save("marker");
}

TEST_F(AimingTest, PresetMarkersSurviveASave) {
    SKIP_IN_32_BIT();
    Camera& camera = Open({.mode = FE_VIEW_SINGLE});
    camera.Settings().Set("PIPPosv90_x0", 150);
    camera.Settings().Set("PIPPosv90_y0", 40);
    camera.Show(m_coded);
    camera.Close();
    // The position goes in under the preset's keys and must come out under the general ones once
    // Close has saved, even though the picture-in-picture was not switched on.
    EXPECT_EQ(camera.Settings().Number("PIPPos_x"), 150);
    EXPECT_EQ(camera.Settings().Number("PIPPos_y"), 40);
}

class DragBoxTest : public AimingTest, public testing::WithParamInterface<Path> {};
INSTANTIATE_TEST_SUITE_P(Paths, DragBoxTest, testing::ValuesIn(kPaths), testing::PrintToStringParamName());

TEST_P(DragBoxTest, TurnsToTheBoxAndZoomsIn) {
    SKIP_IN_32_BIT_IF(GetParam() == Path::Graphics);
    for (const bool inPane : {false, true}) {
        SCOPED_TRACE(inPane ? "in a pane" : "in the viewer");
        // The flag doubles as the camera number, so the pane's round runs on camera 1 with
        // settings of its own.
        Camera& camera = Open({.number = inPane, .path = GetParam(), .mode = FE_VIEW_SINGLE});
        GraphicsModel{.source = CodedPicture(), .circle = LensCircle(kSourceSize), .single = {0, -500}}.Store(
            camera.Settings());
        camera.Settings().Set("M5_G_Img_scale_RU", 25);
        camera.Settings().Set("M5_VP_Move_Ru", 45);
        camera.Settings().Set("M5_viewRct_Ru_Y", 260);
        std::optional<Pane> pane;
        if (inPane) pane.emplace(camera, 0, m_window.Handle(), kPanePlace);
        const HWND window = inPane ? pane->Window() : camera.Window();
        const Picture before = camera.Show(m_coded, window);
        mouse::Click(GetDlgItem(window, inPane ? kPaneDragBoxButton : kDragBoxButton), {11, 11});

        const Point centre = {480, 240};
        // The box grows evenly round the point of the press: 80 pixels to the right of 480 put its
        // left edge at 400, which is where the strip below looks for red.
        mouse::PressAndMove(window, centre, {560, 240});
        camera.ShowUntil(
            m_coded,
            [](const Picture& now) {
                // The strip is 5 wide and 100 high, so an unbroken line one pixel thick has a
                // share of 0.2.
                return now.Crop({398, 190, 403, 290}).Share(kRed) > 0.15;
            },
            window);
        // The button is held until the box has been seen, because the release ends the box and
        // starts the turn.
        mouse::Release();

        const Picture after = camera.Show(m_coded, window);
        const auto span = [](const Picture& view) {
            // The source distance between two fixed points of the view, which shrinks as the view
            // zooms in.
            return Distance(SourceAt(view, {100, 240}), SourceAt(view, {540, 240}));
        };
        // Taken from the earlier picture, since the same window point shows another spot after the
        // turn.
        const Point wanted = SourceAt(before, centre);
        EXPECT_EQ(after.Crop({0, 120, 640, 480}).Share(kRed), 0);
        EXPECT_LT(span(after), 0.9 * span(before));
        // The turn need not be exact, but it must cover over 40 percent of the way: from 200
        // source pixels off to less than 120.
        EXPECT_LT(Distance(SourceAt(after, kMiddle), wanted),
                  0.6 * Distance(SourceAt(before, kMiddle), wanted))
            << SourceAt(before, kMiddle) << " went to " << SourceAt(after, kMiddle) << " for " << wanted;
        // The pane was built on this camera, so it goes before the camera closes.
        pane.reset();
        camera.Close();
    }
}

}  // namespace
}  // namespace harness
