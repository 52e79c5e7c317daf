// Calls that make no sense, and a machine without the shader compiler.
#include <algorithm>
#include <climits>

#include "dll/harness/harness.h"

namespace harness {
namespace {

// The highest command that is tried with a record; one above it serves as an unknown command.
constexpr int kLastCommand = FE_CMD_SET_CAMERA_VALUES;
constexpr Rect kPlace = {0, 0, 200, 150};

// Camera 0 stands by as a witness: it shows a known picture while the tests make their bad calls,
// and ExpectNothingChanged then looks for any trace of them on it.
class Arguments : public DllTest {
protected:
    void SetUp() override {
        DllTest::SetUp();
        m_camera = &Open({.place = kPlace, .mode = FE_VIEW_DUAL_180});
        m_before = m_camera->Show(m_frame);
        // Drops the events of the opening and the first frame, so that those found later come from
        // the bad calls.
        m_callback.Clear();
    }

    void ExpectNothingChanged() {
        // The screen is compared before a new frame is pushed, since that frame could paint over
        // damage. The second comparison shows that the camera still takes frames and draws them as
        // before. Neither allows any difference.
        EXPECT_TRUE(LooksLike(WaitForStillScreen(m_camera->Window()), m_before, 0));
        EXPECT_TRUE(LooksLike(m_camera->Show(m_frame), m_before, 0));
        EXPECT_TRUE(m_callback.Events(FE_EVT_WINDOW_SIZE).empty());
        EXPECT_TRUE(m_callback.Events(FE_EVT_SET_VOX_SIZE).empty());
        EXPECT_TRUE(VisibleWindows(kDialogClass).empty());
    }

    // Every operation that takes a frame. The buffers are those of a 1280 x 960 one.
    void PushEverywhere(int camera, BYTE* pixels, Size size) {
        const auto [width, height] = size;
        // Sized for the real frame, whatever size is claimed, so a call that believed an
        // impossible size would run past both buffers.
        std::vector<BYTE> output(m_red.bytes.size());
        for (const int format : {FE_FMT_YUV, FE_FMT_RGB24}) {
            EXPECT_EQ(m_fisheye->VideoInput(camera, pixels, width, height, format, FALSE), camera);
            EXPECT_EQ(m_fisheye->PushSettingFrame(camera, pixels, width, height, format, FALSE, 1), camera);
        }
        EXPECT_EQ(m_fisheye->WideAngleInput(camera, pixels, output.data(), width, height, 0, 0), camera);
        // The vector starts out as zeros, and staying so means that nothing was written to it.
        EXPECT_EQ(std::ranges::count(output, 0), std::ssize(output));
    }

    const Frame m_frame{WavePicture(kSourceSize)};
    // The bad pushes carry red while the witness shows waves, so a frame that strayed to camera 0
    // would show.
    const Frame m_red{kSourceSize, kRed, kRgb24};
    const Camera* m_camera = nullptr;
    Picture m_before;
};

TEST_F(Arguments, UnknownCameras) {
    // Counted before the refused calls to Open, to show afterwards that none of them left a window
    // behind.
    const size_t windows = Descendants(m_window.Handle()).size();
    // Some of these are camera 0 once they are cut short or wrapped round.
    for (const int camera : {-1, FE_MAX_CAMERAS + 0, 65536, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(camera);
        for (int kind = FE_CAM_FISHEYE; kind <= FE_CAM_FISHEYE_SMALL; ++kind) {
            EXPECT_EQ(m_fisheye->Open(camera, m_window.Handle(), kind), nullptr);
        }
        PushEverywhere(camera, m_red.Data(), kSourceSize);
        RECT place = {0, 0, 100, 100};
        EXPECT_EQ(m_fisheye->MoveCameraWindow(camera, &place), camera);
        EXPECT_EQ(m_fisheye->SetISDDR(camera, TRUE), camera);
        EXPECT_EQ(m_fisheye->EnableImageAlignment(camera, TRUE), camera);
        EXPECT_EQ(m_fisheye->SetWideAngleFov(camera, m_red.Data(), 1280, 960, 0, FALSE), camera);
        EXPECT_EQ(m_fisheye->ShowSettingDialog(camera, 1), camera);
        FESnapShot snapshot = {};
        EXPECT_EQ(m_fisheye->GetSnapShot(camera, &snapshot), camera);
        // The structure was zeroed, so a null pointer here means that no picture was handed out.
        EXPECT_EQ(snapshot.pRGB24, nullptr);
        for (int command = 0; command <= kLastCommand; ++command) {
            // Hosts name themselves before they have a camera, with any number.
            if (command == FE_CMD_SET_APNAME_GUID) continue;
            // Camera 0 is in another view mode, so a mode command that reached it by mistake would
            // change its picture.
            int record[64] = {FE_VIEW_QUAD};
            EXPECT_EQ(m_fisheye->SetInfo(camera, command, 1, record), camera) << command;
        }
        EXPECT_EQ(m_fisheye->Close(camera), camera);
    }
    // Camera 1 has a valid number but has not been opened.
    PushEverywhere(1, m_red.Data(), kSourceSize);
    EXPECT_EQ(m_fisheye->Close(1), 1);

    EXPECT_EQ(m_fisheye->Open(1, nullptr, FE_CAM_FISHEYE), nullptr);
    for (const int kind : {-1, 5}) EXPECT_EQ(m_fisheye->Open(1, m_window.Handle(), kind), nullptr);
    EXPECT_EQ(Descendants(m_window.Handle()).size(), windows);
    ExpectNothingChanged();
}

TEST_F(Arguments, NullPointersAndImpossibleSizes) {
    // A second camera of the small kind takes the same calls, placed clear of the witness.
    Open({.number = 1, .kind = FE_CAM_FISHEYE_SMALL, .place = {640, 0, 960, 240}});
    for (const int camera : {0, 1}) {
        PushEverywhere(camera, nullptr, kSourceSize);
        // Sizes whose products mislead: 65536 * 65536 wraps to 0 in 32 bits, two negative sides
        // give a positive area, and 32768 * 32768 fits until it is multiplied by three bytes a
        // pixel.
        for (const Size size :
             {Size{0, 0}, Size{-1280, 960}, Size{1280, -960}, Size{-1280, -960}, Size{65536, 65536},
              Size{32768, 32768}, Size{INT_MAX, 100}, Size{INT_MAX, INT_MAX}, Size{INT_MIN, INT_MIN}}) {
            SCOPED_TRACE(size);
            PushEverywhere(camera, m_red.Data(), size);
            EXPECT_EQ(m_fisheye->SetWideAngleFov(camera, m_red.Data(), size.width, size.height, 0, FALSE),
                      camera);
        }
    }
    for (const int format : {-1, 2})
        EXPECT_EQ(m_fisheye->VideoInput(0, m_red.Data(), 1280, 960, format, FALSE), 0);

    EXPECT_EQ(m_fisheye->MoveCameraWindow(0, nullptr), 0);
    // The first rectangle has its right edge left of its left edge. In the second the width,
    // INT_MAX - INT_MIN, wraps to -1 in 32 bits. Both must leave the window where it was.
    m_camera->Move({300, 300, 100, 100});
    m_camera->Move({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_EQ(ScreenArea(m_camera->Window()), kPlace);

    EXPECT_EQ(m_fisheye->GetSnapShot(0, nullptr), 0);
    EXPECT_EQ(m_fisheye->WideAngleInput(0, m_red.Data(), nullptr, 1280, 960, 0, 0), 0);
    // Commands that are given no record, with unknown numbers below, just above and far above the
    // known range.
    for (const int command : std::initializer_list<int>{
             -1, FE_CMD_SET_VIEW_MODE, FE_CMD_GET_FE_PARAMS, FE_CMD_SET_WIDE_FOV, FE_CMD_GET_WIDE_FOV,
             FE_CMD_WIDE_FRAME_IN, FE_CMD_SET_APNAME_GUID, FE_CMD_NODE, FE_CMD_GET_FE_INFO,
             FE_CMD_COPY_HOST_INI, FE_CMD_GET_CURRENT_IMAGE, FE_CMD_SET_CAMERA_VALUES, kLastCommand + 1,
             INT_MAX}) {
        m_camera->Command(command, 0, nullptr);
    }
    ExpectNothingChanged();
}

using WithoutD3dx = DllTest;

TEST_F(WithoutD3dx, TheFailureIsShownOnce) {
    // The file has to be gone before Start, because the failed load has already been traced when
    // Start returns.
    Reinstall().Remove("D3DX9_40.dll");
    Start();
    EXPECT_EQ(m_traces.Count("Zorim__Load_D3DX9_40.dll_Fail"), 1);

    constexpr int kMessageText = 1056;
    const Frame frame(kSourceSize, kGreen);
    Open().Push(frame);
    const Dialog box = Dialog::Await(L"Orbilens");
    EXPECT_EQ(box.Text(kMessageText), L"Orbilens GPU Create Failed");
    box.Screenshot().Save("box");
    box.Close(IDOK);

    Open({.number = 1}).Push(frame);
    // Gives a second message box the chance to appear before the test looks for one.
    PumpMessages();
    EXPECT_TRUE(Dialog::All(L"Orbilens").empty());
    // Two cameras were given frames, but the failure is traced for the first alone.
    EXPECT_EQ(m_traces.Count("Zorim__GPUCompile_Fail"), 1);
}

}  // namespace
}  // namespace harness
