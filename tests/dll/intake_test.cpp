// From VideoInput to the screen: forms, sizes and several cameras.
#include <utility>

#include "dll/harness/harness.h"

namespace harness {
namespace {

using scene::Surface;

class Intake : public DllTest {
protected:
    // The two panoramas show nearly all of the lens circle.
    static constexpr int kMode = FE_VIEW_DUAL_180;
    static constexpr Rect kPlace = {0, 0, 240, 180};

    // Compares what the camera shows with what the model computes from the same source and lens
    // circle, at the size of the shown picture.
    static testing::AssertionResult Shows(const Camera& camera, const Picture& source, Form form,
                                          const FELensCircle& circle) {
        const Picture shown = camera.Show(Frame(source, form));
        const GraphicsModel model = {.source = source, .circle = circle};
        return LooksLike(shown, model.Window(kMode, shown.Extent()), 4);
    }
};

// The first camera's picture is the reference for all other forms. As that alone would not reveal
// a mistake common to all, the position of the room's surfaces in it is checked as well.
TEST_F(Intake, EveryFormGivesTheSameUprightPicture) {
    const Picture room = RoomPicture(FE_MOUNT_WALL);
    std::vector<const Camera*> cameras;
    Picture first;
    for (const Form form : kForms) {
        const int number = static_cast<int>(cameras.size());
        // The cameras stand side by side: number 2 takes the columns from 480 to 720.
        cameras.push_back(&Open({.number = number,
                                 .place = {240 * number, 0, 240 * (number + 1), 180},
                                 .mount = FE_MOUNT_WALL,
                                 .mode = FE_VIEW_SINGLE}));
        const Picture shown = cameras.back()->Show(Frame(room, form));
        if (number == 0) first = shown;
        EXPECT_TRUE(LooksLike(shown, first, 2)) << form;
    }

    const Patch wall = FindSurface(first, Surface::North);
    EXPECT_GT(wall.share, 0.05) << first;
    // y grows downwards, so the frieze above the wall and the floor below it rule out a picture on
    // its head, and the east wall to the right rules out a mirrored one.
    EXPECT_LT(FindSurface(first, Surface::Frieze).centre.y, wall.centre.y) << first;
    EXPECT_GT(FindSurface(first, Surface::Floor).centre.y, wall.centre.y) << first;
    EXPECT_GT(FindSurface(first, Surface::East).centre.x, wall.centre.x) << first;

    // One camera may change from any form to any other.
    for (const Form form : {kYuy2BottomUp, kRgb24, kRgb24BottomUp, kYuy2}) {
        EXPECT_TRUE(LooksLike(cameras[0]->Show(Frame(room, form)), first, 2))
            << "after the change to " << form;
    }
}

TEST_F(Intake, TheFrameSizeChanges) {
    const Camera& camera = Open({.place = kPlace, .mode = kMode});
    const struct {
        Size size;
        Form form;
    } streams[] = {
        {{1280, 960}, kYuy2}, {{2048, 1536}, kYuy2}, {{2048, 1944}, kYuy2}, {{2560, 1920}, kRgb24}};
    // All circles are stored before the first frame, so each change of size has to find the one
    // for its own size. Two of the sizes differ only in height.
    for (const auto& stream : streams) StoreCircle(camera.Settings(), stream.size, LensCircle(stream.size));
    for (const auto& [size, form] : streams) {
        EXPECT_TRUE(Shows(camera, WavePicture(size), form, LensCircle(size))) << size;
    }

    // A smaller stream of the same camera has the main stream's circle, to scale.
    const FELensCircle main = LensCircle({2560, 1920});
    // No circle was stored for 640 x 480. It is a quarter of 2560 x 1920 in both directions, so
    // the centre and the radius are divided by 4.
    EXPECT_TRUE(Shows(camera, WavePicture({640, 480}), kRgb24, {main.u / 4, main.v / 4, main.Lr / 4}));
}

TEST_F(Intake, ASourceTooLargeForTheCardMovesOnlyItsOwnViewer) {
    constexpr Size kWide = {4200, 1000};
    const Camera& ordinary = Open({.place = kPlace, .mode = kMode});
    const Camera& wide = Open({.number = 1, .place = {640, 0, 1280, 480}, .mode = kMode, .source = kWide});
    const Frame green(kWide, kGreen);
    // A green window is not enough here: the trace must have appeared too before the other camera
    // is looked at.
    wide.ShowUntil(green, [&](const Picture& shown) {
        return IsMostly(kGreen)(shown) && m_traces.Count("Fisheye FPS") > 0;
    });
    // The ordinary camera was opened first and must still match the graphics model after the wide
    // one has shown its source.
    EXPECT_TRUE(Shows(ordinary, WavePicture(kSourceSize), kYuy2, LensCircle(kSourceSize)));
}

class IntakeOnPath : public DllTest, public testing::WithParamInterface<Path> {};
// Runs every TEST_P of this suite once for each entry of kPaths and names it after the path.
INSTANTIATE_TEST_SUITE_P(, IntakeOnPath, testing::ValuesIn(kPaths), testing::PrintToStringParamName());

// The cameras differ in number, source size and form, and no colour is used by both, so a pixel
// from the other camera or from another frame shows at once.
TEST_P(IntakeOnPath, TwoCamerasShowTheirOwnWholeFrames) {
    const Camera& left =
        Open({.number = 7, .place = {0, 0, 400, 300}, .path = GetParam(), .mode = FE_VIEW_SINGLE});
    const Camera& right = Open({.number = 1023,
                                .place = {400, 0, 800, 300},
                                .path = GetParam(),
                                .mode = FE_VIEW_SINGLE,
                                .source = {1440, 1080}});
    const Frame red(kSourceSize, kRed);
    const Frame green({1440, 1080}, kGreen, kRgb24);
    left.ShowUntil(red, IsMostly(kRed));
    right.ShowUntil(green, IsMostly(kGreen));

    // Frames come far faster than they are drawn, so each drawing is overtaken by several.
    const Feeder leftFeeder(left, {red, Frame(kSourceSize, kBlue)}, Duration(1));
    const Feeder rightFeeder(right, {green}, Duration(20));
    // Leaves out the 40 columns at the right of the 400.
    constexpr Rect kClearOfButtons = {0, 0, 360, 300};
    int changes = 0;
    Color last = kRed;
    WaitForScreen(left.Window(), [&](const Picture& window) {
        const Picture shown = window.Crop(kClearOfButtons);
        // Whichever colour is taken, the check below demands that it fills the whole crop.
        const Color color = shown.Share(kRed) > 0.5 ? kRed : kBlue;
        // Counts only the alternations: red, red, blue adds one. The start is red because
        // ShowUntil has just waited for it.
        changes += std::exchange(last, color) != color;
        EXPECT_EQ(shown.Share(color), 1) << shown;
        const Picture other = Capture(right.Window()).Crop(kClearOfButtons);
        EXPECT_EQ(other.Share(kGreen), 1) << other;
        // A failure ends the wait too, instead of being repeated for each further picture.
        return changes == (kEmulated ? 3 : 10) || HasFailure();
    });
}

// Other programs wait for these by name.
TEST_P(IntakeOnPath, EveryDrawnPictureIsAnnounced) {
    const Camera& camera = Open({.path = GetParam()});
    const Frame red(kSourceSize, kRed);
    camera.ShowUntil(red, IsMostly(kRed));
    for (const char* name : {"Fisheye_Event_ShareMemTH1_", "Fisheye_Event_ShareMemTH2_"}) {
        SCOPED_TRACE(name);
        // Opens without creating, so it succeeds only if the event exists already. ResetEvent
        // needs the right to modify, and the wait needs SYNCHRONIZE.
        const HANDLE event = OpenEventA(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, name);
        ASSERT_NE(event, nullptr);
        // Clears what earlier drawings have signalled, so that only a later one can end the wait.
        ResetEvent(event);
        camera.Show(red);
        // Polls with a timeout of 0 because WaitUntil dispatches this thread's messages in
        // between, which a blocking wait would not.
        EXPECT_TRUE(WaitUntil([&] { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }));
        CloseHandle(event);
    }
}

}  // namespace
}  // namespace harness
