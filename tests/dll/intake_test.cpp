// From VideoInput to the screen: forms, sizes and the first frame.
#include <algorithm>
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

    static testing::AssertionResult Shows(const Camera& camera, const Picture& source, Form form,
                                          const FELensCircle& circle) {
        const Picture shown = camera.Show(Frame(source, form));
        const GraphicsModel model = {.source = source, .circle = circle};
        return LooksLike(shown, model.Window(kMode, shown.Extent()), 4);
    }

    static FELensCircle SavedCircle(Camera& camera) {
        camera.Close();
        const auto key = [&](const char* name) { return camera.Settings().Number(name).value_or(-1); };
        return {key("1M_u"), key("1M_v"), key("1M_Lr"), key("1M_Sr")};
    }

    int FullStreamRequests(int camera) const {
        return static_cast<int>(
            std::ranges::count_if(m_callback.Events(FE_EVT_SET_VOX_SIZE), [&](const Event& event) {
                const auto size = event.As<FEVideoSize>();
                return event.camera == camera && size.nWidth == 9999 && size.nHeight == 9999;
            }));
    }
};

TEST_F(Intake, EveryFormGivesTheSameUprightPicture) {
    const Picture room = RoomPicture(FE_MOUNT_WALL);
    std::vector<const Camera*> cameras;
    Picture first;
    for (const Form form : kForms) {
        const int number = static_cast<int>(cameras.size());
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
    for (const auto& stream : streams) StoreCircle(camera.Settings(), stream.size, LensCircle(stream.size));
    for (const auto& [size, form] : streams) {
        EXPECT_TRUE(Shows(camera, WavePicture(size), form, LensCircle(size))) << size;
    }

    // A smaller stream of the same camera has the main stream's circle, to scale.
    const FELensCircle main = LensCircle({2560, 1920});
    EXPECT_TRUE(Shows(camera, WavePicture({640, 480}), kRgb24, {main.u / 4, main.v / 4, main.Lr / 4}));
}

TEST_F(Intake, ASourceTooLargeForTheCardMovesOnlyItsOwnViewer) {
    constexpr Size kWide = {4200, 1000};
    const Camera& ordinary = Open({.place = kPlace, .mode = kMode});
    const Camera& wide = Open({.number = 1, .place = {640, 0, 1280, 480}, .mode = kMode, .source = kWide});
    const Frame green(kWide, kGreen);
    wide.ShowUntil(green, [&](const Picture& shown) {
        return IsMostly(kGreen)(shown) && m_traces.Count("Fisheye FPS") > 0;
    });
    EXPECT_TRUE(Shows(ordinary, WavePicture(kSourceSize), kYuy2, LensCircle(kSourceSize)));
}

class IntakeOnPath : public DllTest, public testing::WithParamInterface<Path> {};
INSTANTIATE_TEST_SUITE_P(, IntakeOnPath, testing::ValuesIn(kPaths), testing::PrintToStringParamName());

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
    constexpr Rect kClearOfButtons = {0, 0, 360, 300};
    int changes = 0;
    Color last = kRed;
    WaitForScreen(left.Window(), [&](const Picture& window) {
        const Picture shown = window.Crop(kClearOfButtons);
        const Color color = shown.Share(kRed) > 0.5 ? kRed : kBlue;
        changes += std::exchange(last, color) != color;
        EXPECT_EQ(shown.Share(color), 1) << shown;
        const Picture other = Capture(right.Window()).Crop(kClearOfButtons);
        EXPECT_EQ(other.Share(kGreen), 1) << other;
        return changes == (kEmulated ? 3 : 10) || HasFailure();
    });
}

TEST_F(Intake, ASmallFirstFrameAsksForTheFullStream) {
    for (const Form form : {kYuy2, kRgb24}) {
        SCOPED_TRACE(form);
        const int number = 5 + form.format;
        Camera& camera = Open({.number = number, .place = kPlace, .mode = kMode});
        m_callback.Clear();

        camera.Push(Frame({1198, 900}, kRed, form));
        EXPECT_EQ(FullStreamRequests(number), 1);
        camera.Push(Frame({640, 480}, kRed, form));
        EXPECT_EQ(FullStreamRequests(number), 2);
        EXPECT_EQ(WaitForStillScreen(camera.Window()).Share(kRed), 0);

        m_callback.Clear();
        camera.ShowUntil(Frame(kSourceSize, kGreen, form), IsMostly(kGreen));
        EXPECT_EQ(FullStreamRequests(number), 0);
        const std::vector<Event> requests = m_callback.Events(FE_EVT_WINDOW_SIZE);
        ASSERT_EQ(requests.size(), 1u);
        const auto size = requests[0].As<FEWindowSize>();
        EXPECT_EQ(requests[0].camera, 0);
        EXPECT_EQ((Size{size.nWidth, size.nHeight}), (Size{800, 600}));
        camera.Close();
    }
}

TEST_F(Intake, FramesUnder200PixelsAreDroppedOrShownWhole) {
    const Camera& ordinary = Open();
    ordinary.Push(Frame({199, 300}, kRed));
    ordinary.Push(Frame({1280, 199}, kRed));
    EXPECT_EQ(m_traces.Count("Zorim__FEReturn__<60p"), 2);
    EXPECT_TRUE(m_callback.Events(FE_EVT_SET_VOX_SIZE).empty());

    const Camera& small = Open({.number = 1, .kind = FE_CAM_FISHEYE_SMALL, .place = {640, 0, 1280, 480}});
    // The last has more pixels than a 1280 x 960 frame.
    for (const Size size : {Size{160, 120}, Size{198, 301}, Size{8000, 198}}) {
        const Picture source = CodedPicture(size);
        for (const Form form : kForms) {
            EXPECT_TRUE(LooksLike(WithoutButtons(small.Show(Frame(source, form))),
                                  WithoutButtons(source.Scaled({640, 480})), 4))
                << size << ' ' << form;
        }
    }
}

TEST_F(Intake, TheLensCircleIsFoundInTheFirstFrame) {
    // Off the centre, so that a swap of row and column, or a frame read upside down, shows.
    static constexpr FELensCircle kDisc = {.u = 500, .v = 616, .Lr = 440};
    const Picture disc(kSourceSize, [](Point point) {
        const int x = point.x - kDisc.v;
        const int y = point.y - kDisc.u;
        return x * x + y * y < kDisc.Lr * kDisc.Lr ? kWhite : kBlack;
    });
    int number = 0;
    for (const Form form : kForms) {
        Camera& camera = Open({.number = number++, .place = kPlace, .mode = kMode, .detectCircle = true});
        camera.Push(Frame(disc, form));
        const FELensCircle found = SavedCircle(camera);
        // It is sought in a copy of a quarter the size, whose lit rim is met a few pixels in.
        EXPECT_NEAR(found.u, kDisc.u, 8) << form;
        EXPECT_NEAR(found.v, kDisc.v, 8) << form;
        EXPECT_NEAR(found.Lr, kDisc.Lr, 16) << form;
    }

    // What is found in a dark, tall frame is wider than the frame, so the default takes its place.
    constexpr Size kTall = {1280, 4800};
    Camera& camera = Open({.number = number, .place = kPlace, .mode = kMode, .detectCircle = true});
    camera.Push(Frame(kTall, kBlack));
    const FELensCircle assumed = SavedCircle(camera);
    EXPECT_EQ(assumed.u, kTall.height / 2);
    EXPECT_EQ(assumed.v, kTall.width / 2);
    EXPECT_EQ(assumed.Lr, kTall.width / 2);
}

}  // namespace
}  // namespace harness
