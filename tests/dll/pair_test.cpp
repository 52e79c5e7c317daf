// A fisheye camera paired with a motorised one.
#include <algorithm>
#include <array>

#include "dll/harness/harness.h"

namespace harness {
namespace {

constexpr int kMotorised = 7;
constexpr UINT kFisheyeView = 32868, kPanoramaView = 32869, kGroundMount = 32856;
constexpr int kZoomInButton = 1042, kDragBoxButton = 1044;

using Position = std::array<int, 3>;  // pan, tilt, zoom
using Positions = std::vector<Position>;

class PairTest : public DllTest {
protected:
    // Those that were sent since the last call.
    Positions TakePositions() {
        Positions positions;
        for (const Event& event : m_callback.Events(FE_EVT_PPTZ_POSITION)) {
            EXPECT_EQ(event.camera, 0);
            positions.push_back(event.As<Position>());
        }
        m_callback.Clear();
        return positions;
    }

    // The host reuses its buffer as soon as the call returns.
    void PushMotorised(Frame frame) {
        m_fisheye->VideoInput(kMotorised, frame.Data(), frame.size.width, frame.size.height,
                              frame.form.format, frame.form.bottomUp);
        std::ranges::fill(frame.bytes, 0);
    }

    Size LastWindowRequest() const {
        const auto size = m_callback.Events(FE_EVT_WINDOW_SIZE).back().As<FEWindowSize>();
        return {size.nWidth, size.nHeight};
    }

    const Frame m_coded{CodedPicture()};
    const GraphicsModel m_model{.source = CodedPicture(), .circle = {480, 640, 400, 400}};
};

TEST_F(PairTest, ClicksInTheViewerSendPositionsOnceEach) {
    const Camera& camera = Open();
    const HWND window = camera.Window();
    m_model.Store(camera.Settings());
    camera.Command(FE_CMD_SET_PPTZ_GROUP, kMotorised);
    EXPECT_TRUE(LooksLike(WithoutButtons(camera.Show(m_coded)),
                          WithoutButtons(InGraphicsColors(CodedPicture()).Scaled({640, 480}))));
    EXPECT_EQ(LastWindowRequest(), (Size{640, 480}));

    // Half way from the centre to the top of the lens, twice; then beyond its rim on the right.
    mouse::Click(window, {320, 140});
    mouse::Click(window, {320, 140});
    mouse::Click(window, {600, 240});
    EXPECT_EQ(TakePositions(), (Positions{{516, 506, 0}, {766, 962, 0}}));

    mouse::Wheel(window, {320, 240}, 2);
    mouse::Click(GetDlgItem(window, kZoomInButton), {12, 10});
    mouse::Click(window, {600, 240});
    EXPECT_EQ(TakePositions(), (Positions{{766, 962, 50}, {766, 962, 100}, {766, 962, 150}}));

    mouse::Click(GetDlgItem(window, kDragBoxButton), {11, 11});
    mouse::Drag(window, {320, 140}, {400, 140});
    EXPECT_EQ(TakePositions(), (Positions{{516, 506, 375}}));

    camera.ChooseFromMenu(kPanoramaView);
    EXPECT_EQ(LastWindowRequest(), (Size{800, 300}));
    EXPECT_TRUE(LooksLike(WithoutButtons(camera.Show(m_coded)),
                          WithoutButtons(m_model.Panorama(0, 360, 75, {640, 480}))));
    mouse::Click(window, {160, 288});
    EXPECT_TRUE(TakePositions().empty()) << "That is the same spot as in the fisheye picture";
    mouse::Click(window, {320, 288});
    EXPECT_EQ(TakePositions(), (Positions{{766, 506, 375}}));

    camera.ChooseFromMenu(kGroundMount);
    const std::vector<Event> calibrations = m_callback.Events(FE_EVT_FE_PARAMS);
    ASSERT_EQ(calibrations.size(), 1u);
    EXPECT_EQ(calibrations[0].As<FEParams>().nMount, FE_MOUNT_GROUND);
    EXPECT_EQ(calibrations[0].As<FEParams>().circle1M.v, 640);
    EXPECT_EQ(camera.Settings().Number("M6PPTZ"), 2);

    camera.ChooseFromMenu(kFisheyeView);
    EXPECT_EQ(LastWindowRequest(), (Size{640, 480}));
    camera.Command(FE_CMD_SET_PPTZ_GROUP, -1);
    mouse::Click(window, {100, 100});
    EXPECT_TRUE(TakePositions().empty());
}

TEST_F(PairTest, PanesAskForBothCamerasOnlyWithTheMotorisedOnesFrames) {
    const Camera& camera = Open();
    m_model.Store(camera.Settings());
    camera.Command(FE_CMD_SET_PPTZ_GROUP, kMotorised);
    const Pane fisheye(camera, 2, m_window.Handle(), {800, 500, 1000, 650});
    camera.Show(m_coded, fisheye.Window());
    const auto requests = [this] {
        std::vector<std::pair<int, Size>> sizes;
        for (const Event& event : m_callback.Events(FE_EVT_SET_VOX_SIZE))
            sizes.push_back(
                {event.camera, {event.As<FEVideoSize>().nWidth, event.As<FEVideoSize>().nHeight}});
        return sizes;
    };
    const std::pair<int, Size> fullStreams[] = {{0, {9999, 9999}}, {kMotorised, {9999, 9999}}};
    ASSERT_TRUE(WaitUntil([&] { return requests().size() > 2; }));
    EXPECT_EQ(requests(), (std::vector{fullStreams[0], fullStreams[1], {0, Size{320, 240}}}));

    // With its frames in a pane, the motorised camera is asked for the same size, which is not raised.
    const Pane motorised(camera, 1, m_window.Handle(), {700, 0, 860, 120});
    PushMotorised(Frame({640, 480}, kBlue));
    WaitForScreen(motorised.Window(), IsMostly(kBlue));
    m_callback.Clear();
    camera.Move({0, 0, 320, 240});
    camera.Show(m_coded, fisheye.Window());
    ASSERT_TRUE(WaitUntil([&] { return requests().size() > 1; }));
    EXPECT_EQ(requests(), (std::vector<std::pair<int, Size>>{{0, {200, 150}}, {kMotorised, {200, 150}}}));
}

class PairOnPathTest : public PairTest, public testing::WithParamInterface<Path> {};
INSTANTIATE_TEST_SUITE_P(Paths, PairOnPathTest, testing::ValuesIn(kPaths), testing::PrintToStringParamName());

TEST_P(PairOnPathTest, PanesShowBothCamerasAndSteer) {
    SKIP_IN_32_BIT_IF(GetParam() == Path::Graphics);
    const Camera& camera = Open({.path = GetParam()});
    m_model.Store(camera.Settings());
    camera.Show(m_coded);
    camera.Command(FE_CMD_SET_PPTZ_GROUP, kMotorised);
    m_callback.Clear();
    const Pane panorama(camera, 0, m_window.Handle(), {0, 500, 768, 920});
    const Pane motorised(camera, 1, m_window.Handle(), {700, 0, 1340, 480});
    const Pane fisheye(camera, 2, m_window.Handle(), {800, 500, 1568, 920});

    const std::vector<Event> requests = m_callback.Events(FE_EVT_SET_VOX_SIZE);
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[1].camera, kMotorised);
    EXPECT_EQ(requests[1].As<FEVideoSize>().nWidth, 9999);

    const Picture source = GetParam() == Path::Graphics ? InGraphicsColors(CodedPicture()) : CodedPicture();
    EXPECT_TRUE(LooksLike(camera.Show(m_coded, fisheye.Window()), source.Scaled({768, 420}), 4));

    // Larger than the fisheye camera's frames, and then small and bottom-up.
    for (const auto& [size, form] : {std::pair{Size{2560, 1440}, kYuy2}, {{176, 144}, kYuy2BottomUp}}) {
        Picture picture(size, kBlue);
        picture.Fill({0, 0, size.width, size.height / 2}, form.bottomUp ? kWhite : kGreen);
        const auto shown = [&](const Picture& now) {
            return Distance(now.At({100, 100}), picture.At({0, 0})) < 24 &&
                   Distance(now.At({100, 400}), kBlue) < 24;
        };
        PushMotorised(Frame(picture, form));
        WaitForScreen(motorised.Window(), shown);

        // Neither the fisheye camera's frames nor a repaint disturb it.
        motorised.Resize({10, 10});
        motorised.Resize({640, 480});
        camera.Show(m_coded, fisheye.Window());
        WaitForScreen(motorised.Window(), shown);
    }

    mouse::Click(motorised.Window(), {100, 100});
    EXPECT_TRUE(TakePositions().empty());
    mouse::Click(fisheye.Window(), {700, 210});
    mouse::Click(PipOf(motorised.Window()), {80, 11});
    EXPECT_EQ(TakePositions(), (Positions{{766, 962, 0}, {516, 953, 0}}));
    if (GetParam() == Path::Graphics) {
        mouse::Click(panorama.Window(), {384, 252});
        EXPECT_EQ(TakePositions(), (Positions{{766, 506, 0}}));
    }

    // The frames of a camera that has been replaced stay out.
    camera.Command(FE_CMD_SET_PPTZ_GROUP, kMotorised + 1);
    PushMotorised(Frame({640, 480}, kRed));
    camera.Show(m_coded, fisheye.Window());
    EXPECT_LT(Capture(motorised.Window()).Share(kRed), 0.01);
}

}  // namespace
}  // namespace harness
