/*
 * Checks wide-angle dewarping through the library's object against a reference that is computed
 * here on one thread. Most tests send noise through WideAngleInput and compare all bytes with
 * OneThreadRemap for an expected angle, so the output itself tells which field of view a camera
 * uses. The angle may come from a command, the settings file or the dialog, and the tests follow
 * it between these. SetWideAngleFov returns only when its dialog closes, so the dialog is worked
 * by a second function meanwhile. Chessboard pictures show by eye and by comparison whether lines
 * become straight and the right way up.
 */
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <random>

#include "display/pixels/convert.h"
#include "dll/harness/harness.h"
#include "render/core/perspective_table.h"
#include "render/core/remap.h"

namespace harness {
namespace {

constexpr wchar_t kCaption[] = L"Wide Angle Dewarping Setting";
// The slider and the angle field count half degrees: 240 stands for 120 degrees, and a slider set
// to 140 is saved as 70.
constexpr int kSlider = 1057;
constexpr int kAngle = 1058;
constexpr int kApplyAll = 1063;
// Where the two previews are in a screenshot of the dialog. Both measure 400 x 300 like kSize, so
// a Chessboard can be compared with them without scaling.
constexpr Rect kSourcePreview = {0, 0, 400, 300};
constexpr Rect kDewarpedPreview = {410, 0, 810, 300};
constexpr Size kSize = {400, 300};

Frame Noise(Size size, Form form, unsigned seed = 1) {
    Frame frame(size, kBlack, form);
    // A given seed yields the same bytes each time. Since neighbouring pixels have nothing in
    // common, a table for a slightly different angle gives a visibly different result.
    std::ranges::generate(frame.bytes, std::minstd_rand(seed));
    return frame;
}

// The whole frame in one piece, on this thread.
Frame OneThreadRemap(const Frame& frame, int fov) {
    using namespace orbilens;
    const auto [width, height] = frame.size;
    const bool isYuy2 = frame.form.format == FE_FMT_YUV;
    const display::RowKernels& kernels = *display::UsableKernels().back();
    // The remap works on RGB, so a YUY2 frame is converted, dewarped and converted back. The
    // results can match byte for byte only if the library takes the same steps with the same
    // rounding.
    Frame source = isYuy2 ? Frame(frame.size, kBlack, kRgb24) : frame;
    if (isYuy2) display::Yuy2ToRgb(kernels, {frame.Data(), width, height}, {source.Data(), width, height});

    RemapTable table;
    // Copied for its size and form; the remap then writes the pixels.
    Frame dewarped = source;
    EXPECT_TRUE(BuildPerspectiveTable(table, PerspectiveTableParams::For({width, height}, fov)));
    RemapTableDispatch(table, {source.Data(), width, height}, {dewarped.Data(), width, height},
                       {PickRemapKernel()});
    if (!isYuy2) return dewarped;

    Frame result = frame;
    display::RgbToYuy2(kernels, {dewarped.Data(), width, height}, {result.Data(), width, height});
    return result;
}

// A flat chessboard, red above and blue below, as a lens of this field of view sees it; 0 is no lens.
Picture Chessboard(int fov) {
    // Half the field of view in radians: for 100 degrees it is 0.873, or 50 degrees.
    const double half = fov * std::numbers::pi / 360;
    const double radius = kSize.height / 2;
    return {kSize, [=](Point point) {
                const double x = point.x - kSize.width / 2, y = point.y - kSize.height / 2;
                const double distance = std::hypot(x, y) / radius;
                // In the lens picture the distance from the centre grows with the angle, in the
                // flat one with its tangent. For 100 degrees, a point halfway to the upper edge is
                // seen at 25 degrees: 0.466 / 1.192 / 0.5 gives a scale of 0.78, so it shows what
                // is 59 pixels from the centre instead of 75. At the edge itself the scale is 1.
                // The limit of 1.55 stays short of the tangent's pole, and the centre is left out
                // because it would divide by zero.
                const double scale =
                    fov && distance ? std::tan(std::min(distance * half, 1.55)) / std::tan(half) / distance
                                    : 1;
                const double square = std::floor((x * scale + 0.5) / 50) + std::floor((y * scale + 0.5) / 50);
                // Left of or above the centre the sum may be negative, and fmod then gives -1 for
                // odd squares, which counts as true just like 1. Red and blue tell a picture that
                // is upside down from one that is not.
                return std::fmod(square, 2) ? kWhite : y < 0 ? kRed : kBlue;
            }};
}

class WideAngle : public DllTest {
protected:
    Camera& OpenWide(int number = 0) { return Open({.number = number, .kind = FE_CAM_WIDE_ANGLE}); }

    Frame Dewarp(int camera, const Frame& frame) {
        constexpr size_t kGuardBytes = 64;
        constexpr BYTE kUnwritten = 0xA5;
        // The copy supplies size and form only. All its bytes, and 64 more behind them, are set to
        // a known value first, so a write past the end of the picture shows in the guard bytes,
        // which are cut off before the return.
        Frame out = frame;
        out.bytes.assign(frame.bytes.size() + kGuardBytes, kUnwritten);
        EXPECT_EQ(m_fisheye->WideAngleInput(camera, frame.Data(), out.Data(), frame.size.width,
                                            frame.size.height, frame.form.format, 0),
                  camera);
        EXPECT_EQ(std::count(out.bytes.end() - kGuardBytes, out.bytes.end(), kUnwritten), kGuardBytes);
        out.bytes.resize(frame.bytes.size());
        return out;
    }

    bool Uses(int camera, int fov, Form form = kYuy2, Size size = {64, 48}) {
        const Frame frame = Noise(size, form);
        return Dewarp(camera, frame).bytes == OneThreadRemap(frame, fov).bytes;
    }

    // Without a frame, on the camera's last picture.
    void RunDialog(int camera, const Frame* frame, Form form, const std::function<void(Dialog)>& actions) {
        // The call blocks in the dialog, so the actions run beside it and have to close the
        // dialog, or the test would not go on.
        const Size size = frame ? frame->size : Size{};
        AsUserDuring(
            [&] {
                m_fisheye->SetWideAngleFov(camera, frame ? frame->Data() : nullptr, size.width, size.height,
                                           form.format, form.bottomUp);
            },
            [&] { actions(Dialog::Await(kCaption)); });
    }

    // The value goes in and out through the same variable. What is returned is what the library
    // left there, which for a set command may be a corrected angle.
    int Command(int camera, int command, int fov = 0) {
        m_fisheye->SetInfo(camera, command, 0, &fov);
        return fov;
    }
};

TEST_F(WideAngle, EqualsAOneThreadRemapAtAnySize) {
    // A wide-angle camera has no window of its own and reports the host's.
    EXPECT_EQ(OpenWide().Window(), m_window.Handle());
    for (const Size size : {Size{1366, 767}, {1280, 722}}) EXPECT_TRUE(Uses(0, 120, kYuy2, size)) << size;
    // Tiny and odd sizes: three rows or fewer leave little to share among threads, and a width of
    // 33 leaves a YUY2 row with a pixel that has no partner.
    for (const Size size : {Size{64, 12}, {33, 3}, {2, 2}, {162, 121}}) {
        for (const Form form : {kYuy2, kRgb24}) {
            EXPECT_TRUE(Uses(0, 120, form, size)) << size << ' ' << form;

            Frame inPlace = Noise(size, form, 2);
            // Computed before the call, which overwrites its own source. The other seed makes the
            // frame differ from the one dewarped just before.
            const Frame expected = OneThreadRemap(inPlace, 120);
            m_fisheye->WideAngleInput(0, inPlace.Data(), inPlace.Data(), size.width, size.height, form.format,
                                      0);
            EXPECT_TRUE(inPlace.bytes == expected.bytes) << size << ' ' << form;
        }
    }
}

TEST_F(WideAngle, StraightensABarrelDistortedGrid) {
    OpenWide();
    Command(0, FE_CMD_SET_WIDE_FOV, 100);
    // The distorted and the flat board must differ by far more than the 16 allowed below, or a
    // frame returned as it came would pass.
    ASSERT_GT(Difference(Chessboard(100), Chessboard(0)), 60);
    for (const Form form : {kYuy2, kRgb24}) {
        EXPECT_TRUE(LooksLike(Dewarp(0, Frame(Chessboard(100), form)).Decode(), Chessboard(0), 16)) << form;
    }
}

TEST_F(WideAngle, RefusesWhatItCannotDewarp) {
    OpenWide();
    Frame frame = Noise({64, 48}, kRgb24);
    const auto before = frame.bytes;
    BYTE* const data = frame.Data();
    // A camera that is not open, then no source, then no target: each leaves one trace. The calls
    // that follow have a size or a format that is refused.
    m_fisheye->WideAngleInput(1, data, data, 64, 48, FE_FMT_YUV, 0);
    m_fisheye->WideAngleInput(0, nullptr, data, 64, 48, FE_FMT_YUV, 0);
    m_fisheye->WideAngleInput(0, data, nullptr, 64, 48, FE_FMT_RGB24, 0);
    EXPECT_EQ(m_traces.Count("Zorim__Wide Angle__Fail"), 3);
    // The last size has 2^40 pixels, which does not fit into 32 bits, so a product computed in int
    // would not reveal how large it is.
    for (const Size size : {Size{-64, 48}, {64, 1}, {1 << 20, 1 << 20}}) {
        m_fisheye->WideAngleInput(0, data, data, size.width, size.height, FE_FMT_YUV, 0);
    }
    m_fisheye->WideAngleInput(0, data, data, 64, 48, 2, 0);
    EXPECT_TRUE(frame.bytes == before);

    // None of these opens the dialog, which would not return.
    m_fisheye->SetWideAngleFov(0, data, 64, 48, 2, FALSE);
    m_fisheye->SetWideAngleFov(0, data, -64, 48, FE_FMT_YUV, FALSE);
    m_fisheye->SetWideAngleFov(0, nullptr, 0, 0, FE_FMT_YUV, FALSE);
    m_fisheye->SetWideAngleFov(1, nullptr, 0, 0, FE_FMT_RGB24, FALSE);
}

TEST_F(WideAngle, FirstFrameFindsItsFieldOfViewInTheFile) {
    struct Case {
        int own, applyAll, forYuy2, forRgb24, told;
    };
    const Camera& camera = OpenWide();
    m_names.GlobalSection().Set("FOV", 90);
    // With the global angle at 90, a YUY2 host gets it only if it applies to all, and 120 if the
    // camera has none of its own. An RGB24 host gets the camera's own angle whatever the box says,
    // and otherwise the global one. An angle of 999 is reported as 180 but dewarped with 179.
    for (const Case c :
         {Case{60, 0, 60, 60, 60}, {60, 1, 90, 60, 60}, {-1, 0, 120, 90, 90}, {999, 0, 179, 179, 180}}) {
        camera.Settings().Set("FOV", c.own);
        m_names.GlobalSection().Set("FOV_ApplyAll", c.applyAll);
        // The camera stays open through all cases. The frames change format each time, and with
        // each change the angle is expected to be looked up again.
        EXPECT_TRUE(Uses(0, c.forYuy2, kYuy2)) << c.own;
        EXPECT_TRUE(Uses(0, c.forRgb24, kRgb24)) << c.own;
        EXPECT_EQ(Command(0, FE_CMD_GET_WIDE_FOV), c.told);
    }
}

TEST_F(WideAngle, EachCameraKeepsItsOwnFieldOfView) {
    for (const int number : {0, 1, 2}) {
        OpenWide(number);
        EXPECT_TRUE(Uses(number, 120));
    }
    EXPECT_EQ(Command(0, FE_CMD_SET_WIDE_FOV, 60), 60);
    // An angle of -1 is answered with 180, and the frames are then dewarped with 179, as for the
    // 999 in the file.
    EXPECT_EQ(Command(1, FE_CMD_SET_WIDE_FOV, -1), 180);
    EXPECT_TRUE(Uses(2, 120));
    EXPECT_TRUE(Uses(1, 179));
    EXPECT_TRUE(Uses(0, 60));

    // The angle set by command has to be in the file, since the new object knows nothing else of
    // it.
    Restart();
    OpenWide(0);
    EXPECT_TRUE(Uses(0, 60));
}

TEST_F(WideAngle, DialogPreviewsSavesAndApplies) {
    const Camera& camera = OpenWide(5);
    const Camera& other = OpenWide(6);
    const Frame frame(Chessboard(100), kYuy2BottomUp);
    // Kept to show later that an open dialog holds the picture: another frame sent meanwhile must
    // return these same bytes.
    const Frame before = Dewarp(5, frame);
    EXPECT_TRUE(Uses(6, 120));

    RunDialog(5, &frame, frame.form, [&](Dialog dialog) {
        EXPECT_EQ(dialog.Text(kAngle), L"240");
        // An odd position is rounded down to a whole degree, so 201 becomes 200, which is 100
        // degrees.
        dialog.SetSlider(kSlider, 201);
        EXPECT_EQ(dialog.Text(kAngle), L"200");
        const Picture shown = dialog.Screenshot();
        shown.Save("dialog");
        EXPECT_TRUE(LooksLike(shown.Crop(kSourcePreview), Chessboard(100), 8));
        EXPECT_TRUE(LooksLike(shown.Crop(kDewarpedPreview), Chessboard(0), 16));

        // Typing moves the slider and nothing else.
        dialog.SetText(kAngle, L"300");
        EXPECT_EQ(SendMessageW(dialog.Control(kSlider), TBM_GETPOS, 0, 0), 300);
        EXPECT_TRUE(Dewarp(5, Noise(kSize, kYuy2)).bytes == before.bytes) << "The picture should stand still";
        dialog.Close(IDOK);
    });
    EXPECT_TRUE(Uses(6, 120));
    EXPECT_TRUE(Uses(5, 100, kYuy2, kSize));
    // Saved is the 100 degrees set with the slider, not the 150 that the typed 300 would stand
    // for.
    EXPECT_EQ(camera.Settings().Number("FOV"), 100);
    EXPECT_EQ(m_names.GlobalSection().Number("FOV_ApplyAll"), 0);

    // Cancel has to come first: it shows that neither the ticked box nor the new angle is kept,
    // and so the second dialog starts with 200 and a clear box again. Only confirming carries the
    // 70 degrees over to camera 6.
    for (const int button : {IDCANCEL, IDOK}) {
        RunDialog(5, nullptr, kYuy2, [&](Dialog dialog) {
            EXPECT_EQ(dialog.Text(kAngle), L"200");
            EXPECT_FALSE(dialog.IsChecked(kApplyAll));
            dialog.Click(kApplyAll);
            dialog.SetSlider(kSlider, 140);
            dialog.Close(button);
        });
        EXPECT_TRUE(Uses(6, button == IDOK ? 70 : 120));
    }
    EXPECT_EQ(other.Settings().Number("FOV"), 70);
    EXPECT_EQ(m_names.GlobalSection().Number("FOV"), 70);
    EXPECT_EQ(m_names.GlobalSection().Number("FOV_ApplyAll"), 1);
    EXPECT_TRUE(m_callback.Events(FE_EVT_WIDE_FOV).empty());
}

TEST_F(WideAngle, DialogTellsAnRgb24HostItsChoice) {
    m_names.identifier = "Brakonel";
    Restart();
    OpenWide(5);
    // The dialog below is opened without a frame and needs this one as its picture.
    Dewarp(5, Frame(Chessboard(100), kRgb24BottomUp));
    RunDialog(5, nullptr, kRgb24, [&](Dialog dialog) {
        EXPECT_FALSE(IsWindowVisible(dialog.Control(kApplyAll)));
        EXPECT_TRUE(LooksLike(dialog.Screenshot().Crop(kSourcePreview), Chessboard(100)));
        dialog.SetSlider(kSlider, 90);
        dialog.Close(IDOK);
    });
    const auto events = m_callback.Events(FE_EVT_WIDE_FOV);
    ASSERT_EQ(events.size(), 1u);
    // The event names camera 0 although the dialog belonged to camera 5. Its data is one int of 4
    // bytes with the angle in whole degrees.
    EXPECT_EQ(std::tuple(events[0].camera, events[0].size, events[0].As<int>()), std::tuple(0, 4, 45));
    EXPECT_EQ(Section(m_names.SettingsFile(), "_Cam5").Number("FOV"), 45);
    EXPECT_TRUE(Uses(5, 45, kRgb24, kSize));
}

TEST_F(WideAngle, DialogShowsTheFrameStoredLast) {
    const Camera& camera = OpenWide();
    for (const Frame& frame : {Frame({32, 24}, kRed), Frame({1280, 720}, kGreen)}) {
        // The structure only points to the pixels, and the frame lives until the end of this pass.
        // The second frame is much larger than the first, so the stored one has to be replaced
        // along with its size.
        FEWideFrame still{0, frame.Data(), frame.size.width, frame.size.height, FE_FMT_YUV, FALSE};
        camera.Command(FE_CMD_WIDE_FRAME_IN, 0, &still);
        RunDialog(0, nullptr, kYuy2, [&](Dialog dialog) {
            EXPECT_GT(dialog.Screenshot().Crop(kDewarpedPreview).Share(frame.Decode().At({})), 0.99);
            dialog.Close(IDCANCEL);
        });
    }
}

TEST_F(WideAngle, ACallFromAnotherThreadWaitsForTheDialogAndThenShowsItsOwn) {
    OpenWide();
    const Frame first(kSize, kRed), second(Chessboard(100), kYuy2BottomUp);
    RunDialog(0, &first, kYuy2, [&](Dialog open) {
        // A window of the other thread, which answers what is sent to it only while the thread waits.
        std::atomic<HWND> probe = nullptr;
        const Worker other([&] {
            // A message-only window belongs to the thread that creates it, so only this thread can
            // answer its messages, and it also has to destroy it.
            const HWND window = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                                nullptr, nullptr);
            probe = window;
            m_fisheye->SetWideAngleFov(0, second.Data(), kSize.width, kSize.height, FE_FMT_YUV, TRUE);
            DestroyWindow(window);
        });
        ASSERT_TRUE(WaitUntil([&] { return probe.load() != nullptr; }));
        // The answer shows that the thread still handles sent messages while SetWideAngleFov
        // waits. A host whose threads send each other messages would otherwise hang here.
        EXPECT_TRUE(SendMessageTimeoutW(probe, WM_NULL, 0, 0, SMTO_NORMAL, kPatience.count(), nullptr));
        EXPECT_FALSE(other.IsDone());
        EXPECT_EQ(Dialog::All(kCaption).size(), 1u);
        open.Close(IDCANCEL);

        const Dialog next = Dialog::Await(kCaption);
        const Picture shown = next.Screenshot();
        shown.Save("second dialog");
        EXPECT_TRUE(LooksLike(shown.Crop(kSourcePreview), Chessboard(100), 8));
        next.Close(IDCANCEL);
    });
}

// What a timer of the host's window thread runs once the dialog is up, in whatever message loop the thread
// is in then.
std::function<void()> g_onTimer;
void CALLBACK RunOnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    // Until the dialog is up the timer simply goes on ticking and tries again.
    if (Dialog::All(kCaption).empty()) return;
    // Must come before the call, which runs a message loop of its own. A timer still alive would
    // fire in there and open one dialog after another.
    KillTimer(nullptr, timer);
    g_onTimer();
}

// That call cannot wait for the dialog, whose loop it is in.
TEST_F(WideAngle, ACallFromTheDialogsOwnLoopShowsItsDialogOverIt) {
    OpenWide();
    const Frame first(kSize, kRed), second(Chessboard(100), kYuy2BottomUp);
    // Refers to variables of this test, so it is emptied again at the end.
    g_onTimer = [&] {
        m_fisheye->SetWideAngleFov(0, second.Data(), kSize.width, kSize.height, FE_FMT_YUV, TRUE);
    };
    AsUserDuring(
        [&] {
            // Set on the thread that opens the dialog, because a timer without a window is served
            // by the message loop of the thread that made it. Here that is the dialog's loop.
            SetTimer(nullptr, 0, USER_TIMER_MINIMUM, RunOnTimer);
            m_fisheye->SetWideAngleFov(0, first.Data(), kSize.width, kSize.height, FE_FMT_YUV, FALSE);
        },
        [&] {
            ASSERT_TRUE(WaitUntil([] { return Dialog::All(kCaption).size() == 2; }));
            const std::vector<Dialog> dialogs = Dialog::All(kCaption);
            // The upper dialog disables the one it covers, so the enabled one is on top. When it
            // closes, the lower one must still show its own red frame.
            const auto over = std::ranges::find_if(
                dialogs, [](const Dialog& dialog) { return IsWindowEnabled(dialog.Window()) != FALSE; });
            ASSERT_NE(over, dialogs.end());
            const Picture shown = over->Screenshot();
            shown.Save("dialog over another");
            EXPECT_TRUE(LooksLike(shown.Crop(kSourcePreview), Chessboard(100), 8));
            over->Close(IDCANCEL);
            const Dialog under = Dialog::Await(kCaption);
            EXPECT_TRUE(LooksLike(under.Screenshot().Crop(kSourcePreview), first.Decode(), 8));
            under.Close(IDCANCEL);
        });
    g_onTimer = nullptr;
}

TEST_F(WideAngle, FramesCloseAndTheDialogMix) {
    OpenWide(1);
    const Frame frames[] = {Noise({320, 240}, kYuy2), Noise({160, 122}, kYuy2), Noise({160, 122}, kRgb24)};
    // Each frame is sent twice before the next, so the counts 0 to 5 use frames 0, 0, 1, 1, 2, 2.
    // This changes size or format on camera 0 at every second call while the other feeder uses it
    // too.
    const Feeder first([&](int count) { Dewarp(0, frames[count / 2 % 3]); }, Duration(0));
    const Feeder second([&](int count) { Dewarp(count % 2, frames[0]); }, Duration(0));
    RunDialog(0, &frames[0], kYuy2, [&](Dialog dialog) {
        // Each round opens camera 0, gives it a new angle from 40 to 47 and closes it again.
        // Waiting for two more frames makes sure that some arrive while it is open.
        for (int round = 0; round < 8; ++round) {
            m_fisheye->Open(0, m_window.Handle(), FE_CAM_WIDE_ANGLE);
            Command(0, FE_CMD_SET_WIDE_FOV, 40 + round);
            EXPECT_TRUE(first.WaitForMore(2));
            m_fisheye->Close(0);
        }
        dialog.Click(kApplyAll);
        dialog.Close(IDOK);
    });
    EXPECT_TRUE(second.WaitForMore(2));
}

TEST_F(WideAngle, ReleasingTheObjectCancelsItsDialog) {
    IFishEye* const object = m_library->Create();
    const Frame frame(kSize, kRed);
    AsUserDuring(
        [&] { object->SetWideAngleFov(0, frame.Data(), kSize.width, kSize.height, FE_FMT_YUV, FALSE); },
        [&] {
            const Dialog dialog = Dialog::Await(kCaption);
            // The release runs on the window thread, inside the loop of the very dialog it has to
            // end. The object is this test's own, apart from the one of the fixture.
            OnWindowThread([&] { m_library->Release(object); });
            EXPECT_TRUE(WaitUntil([&] { return !dialog.IsOpen(); }));
        });
}

TEST_F(WideAngle, WorkersComeWithTheFirstFrameAndGoWithTheObject) {
    const int threads = Usage::Now().threads;
    IFishEye* const idle = m_library->Create();
    // An object that has had no frame must not have started any thread.
    EXPECT_LE(Usage::Now().threads, threads);
    m_library->Release(idle);

    const Frame frame = Noise({64, 48}, kYuy2);
    EXPECT_TRUE(LeaksNothing(4, [&] {
        IFishEye* const object = m_library->Create();
        object->Open(0, m_window.Handle(), FE_CAM_WIDE_ANGLE);
        object->WideAngleInput(0, frame.Data(), frame.Data(), 64, 48, FE_FMT_YUV, 0);
        // Counted just before the release, so exactly one more such trace has to be there when
        // Release returns, not some time later.
        const int ended = m_traces.Count("Zorim_W4");
        m_library->Release(object);
        EXPECT_EQ(m_traces.Count("Zorim_W4"), ended + 1);
    }));
}

}  // namespace
}  // namespace harness
