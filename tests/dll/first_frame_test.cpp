// What a camera makes of its first frame: too small a one, and the lens circle in it.
#include <algorithm>

#include "dll/harness/harness.h"

namespace harness {
namespace {

class FirstFrame : public DllTest {
protected:
    static constexpr int kMode = FE_VIEW_DUAL_180;
    static constexpr Rect kPlace = {0, 0, 240, 180};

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

TEST_F(FirstFrame, ASmallFirstFrameAsksForTheFullStream) {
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

TEST_F(FirstFrame, FramesUnder200PixelsAreDroppedOrShownWhole) {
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

TEST_F(FirstFrame, TheLensCircleIsFoundInTheFirstFrame) {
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
