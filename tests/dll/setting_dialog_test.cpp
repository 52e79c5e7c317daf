// The settings dialog, with the viewer nested in it.
#include "dll/harness/harness.h"

namespace harness {
namespace {

constexpr int kFisheyeDialog = 1;
constexpr int kViewArea = 1065;
constexpr int kQuadItem = 32811;
constexpr int kSingleViewItem = 32826;
constexpr int kGuardTourItem = 32865;
constexpr int kGuardTourButton = 1045;
constexpr Size kNested{768, 420};
constexpr Size kOwn{320, 240};

// The viewer is the first child of the view area. The result is null as long as the area has no
// child.
HWND NestedViewer(const Dialog& dialog) {
    return GetWindow(dialog.Control(kViewArea), GW_CHILD);
}

// Works as a user would, through the menu, which opens some time after the click and so has to be
// awaited. Tests that want no menu send the item to the viewer as WM_COMMAND.
void Choose(HWND viewer, int item) {
    mouse::RightClick(viewer, {200, 100});
    PopupMenu::Await().Choose(item);
}

// The whole window with its frame, in screen coordinates, so that the places of two dialogs can be
// compared.
RECT Outline(const Dialog& dialog) {
    RECT area{};
    GetWindowRect(dialog.Window(), &area);
    return area;
}

// Frames reach the dialog's viewer through PushSettingFrame and the camera's own viewer through
// Camera, so a test can feed either without the other.
class SettingDialogTest : public DllTest {
protected:
    // Expects the camera's number back even for frames that the viewer then ignores; whether a
    // frame arrived shows on the screen alone.
    void Push(const Frame& frame, int camera = 0, int mode = 1) const {
        EXPECT_EQ(m_fisheye->PushSettingFrame(camera, frame.Data(), frame.size.width, frame.size.height,
                                              frame.form.format, frame.form.bottomUp, mode),
                  camera);
    }

    // The actions close the dialog.
    void InDialog(const std::function<void(const Dialog&)>& actions) const {
        // ShowSettingDialog returns when the dialog has closed, so the actions must run during the
        // call, and they begin once the view area exists.
        AsUserDuring([this] { EXPECT_EQ(m_fisheye->ShowSettingDialog(0, kFisheyeDialog), 0); },
                     [&] { actions(Dialog::AwaitWithControl(kViewArea)); });
    }

    Picture ShowUntil(const Dialog& dialog, const Frame& frame, const PictureTest& test) const {
        return WaitForScreen(NestedViewer(dialog), test, [&] { Push(frame); });
    }

    // The widths in the order they were asked for: 9999 when the dialog opens, and another value
    // after it closes.
    std::vector<int> RequestedWidths() const {
        std::vector<int> widths;
        for (const Event& event : m_callback.Events(FE_EVT_SET_VOX_SIZE))
            widths.push_back(event.As<FEVideoSize>().nWidth);
        return widths;
    }

    // Must stay above m_frame, which is built from its source: members are initialised in the
    // order they are declared.
    GraphicsModel m_model{.source = WavePicture(kSourceSize), .circle = LensCircle(kSourceSize)};
    const Frame m_frame{m_model.source};
};

// The buttons are removed from the wanted picture once, and from the screen's at each check, so
// their state does not matter.
PictureTest Shows(const Picture& wanted) {
    return [wanted = WithoutButtons(wanted)](const Picture& picture) {
        return Difference(WithoutButtons(picture), wanted) < 5;
    };
}

TEST_F(SettingDialogTest, AViewArrangedInItAppearsInTheCamerasOwnViewer) {
    for (const char* suffix : {"", "_Lobby"}) {
        // The 32-bit build may be emulated, and takes the harder case only.
        if (sizeof(void*) == 4 && !*suffix) continue;
        SCOPED_TRACE(suffix);
        m_names.suffix = suffix;
        Restart();
        const Camera& camera = Open({.place = Rect::Of(kOwn)});
        m_model.single = {300, -500, 0};
        m_model.Store(camera.Settings());
        camera.Show(m_frame);
        // Drops the requests made while the camera opened, so that the widths checked below come
        // from the dialog.
        m_callback.Clear();

        InDialog([&](const Dialog& dialog) {
            EXPECT_EQ(WindowText(dialog.Window()), L"Fisheye Settings");
            EXPECT_EQ(RequestedWidths(), std::vector{9999});
            const HWND viewer = NestedViewer(dialog);
            ShowUntil(dialog, m_frame, Shows(m_model.Window(FE_VIEW_QUAD, kNested)));

            Choose(viewer, kSingleViewItem);
            const PictureTest unmoved = Shows(m_model.Window(FE_VIEW_SINGLE, kNested));
            ShowUntil(dialog, m_frame, unmoved);
            mouse::Wheel(viewer, {200, 100}, 3);
            // The wheel must move the view by a visible amount before the dialog closes, or the
            // zoom read back would prove nothing.
            ShowUntil(dialog, m_frame, std::not_fn(unmoved));
            dialog.Close(IDOK);
        });

        // The zoom is taken from what the dialog stored. A missing setting becomes 0 and fails the
        // next line.
        m_model.single.zoom = camera.Settings().Number("1MGPU_PTZZoom").value_or(0);
        EXPECT_GT(m_model.single.zoom, 0);
        camera.ShowUntil(m_frame, Shows(m_model.Window(FE_VIEW_SINGLE, kOwn)));
        EXPECT_EQ(RequestedWidths(), (std::vector{9999, 0}));
        // Single view was chosen in the dialog, yet the host must hear of no change of mode.
        EXPECT_TRUE(m_callback.ModeChanges().empty());
    }
}

TEST_F(SettingDialogTest, ATourArrangedBesideItRunsInTheCamerasOwnViewer) {
    enum { kAdd = 1036, kName = 1040, kDwell = 1041, kApply = 1044, kEnable = 1063 };
    // So near the edge of the screen that there is no room on its right.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const HostWindow host({screenWidth - 820, 0, screenWidth, 1000});
    SetActiveWindow(host.Handle());
    const Camera& camera = Open({.place = Rect::Of(kOwn), .mode = FE_VIEW_SINGLE}, host.Handle());
    m_model.single = {300, -500, 0};
    m_model.Store(camera.Settings());
    camera.Show(m_frame);

    InDialog([&](const Dialog& dialog) {
        const HWND viewer = NestedViewer(dialog);
        ShowUntil(dialog, m_frame, Shows(m_model.Window(FE_VIEW_SINGLE, kNested)));
        Choose(viewer, kGuardTourItem);
        const Dialog tour = Dialog::AwaitWithControl(kEnable);
        // The tour belongs 10 pixels to the right of the dialog. As the host ends at the edge of
        // the screen, the dialog has to make room for it by moving left.
        EXPECT_EQ(Outline(tour).left, Outline(dialog).right + 10);
        EXPECT_EQ(Outline(tour).top, Outline(dialog).top);
        EXPECT_LE(Outline(tour).right, screenWidth);
        EXPECT_LT(ScreenArea(tour.Control(IDOK)).bottom, ScreenArea(tour.Window()).bottom);

        tour.SetText(kDwell, L"1");
        // Each stop keeps the view at the moment of Apply, and the wheel turns afterwards: Far is
        // stored at zoom 0 and Near after the first three notches. The last turn leaves the viewer
        // at neither stop.
        for (const wchar_t* name : {L"Far", L"Near"}) {
            tour.SetText(kName, name);
            tour.Click(kAdd);
            tour.Click(kApply);
            mouse::Wheel(viewer, {200, 100}, 3);
        }

        // Another mode hides the dialog, which loses nothing by that.
        Choose(viewer, kQuadItem);
        EXPECT_TRUE(WaitUntil([&] { return !tour.IsOpen(); }));
        // Sent rather than chosen from the menu, so each command has been handled before the next
        // line. The same Dialog object serves again below, since its window was hidden and not
        // destroyed.
        SendMessageW(viewer, WM_COMMAND, kSingleViewItem, 0);
        SendMessageW(viewer, WM_COMMAND, kGuardTourButton, 0);
        tour.Click(kEnable);
        tour.Screenshot();
        Capture(Rect{Outline(dialog).left, Outline(dialog).top, screenWidth, Outline(dialog).bottom})
            .Save("both");
        tour.Close(IDOK);
        dialog.Close(IDOK);
    });

    const int nearZoom = camera.Settings().Number("GTP_Near_1MGPU_PTZZoom").value_or(0);
    EXPECT_GT(nearZoom, 0);
    // Far, Near and Far again: the tour must not just move on but also start over after its last
    // stop.
    for (const int zoom : {0, nearZoom, 0})
        camera.ShowUntil(m_frame, Shows(m_model.Perspective({300, -500, zoom}, kOwn)));

    // The camera's own button works again.
    SendMessageW(camera.Window(), WM_COMMAND, kGuardTourButton, 0);
    EXPECT_EQ(Dialog::All(L"Guard Tour Setting").size(), 1u);
    // The camera sits in the local host window, which goes at the end of this test and before the
    // fixture is torn down, so the product has to stop first.
    Stop();
}

TEST_F(SettingDialogTest, AnEnabledTourWaitsThereUntilItCloses) {
    const Aim left{-400, -200, 100};
    const Camera& camera = Open({.place = Rect::Of(kOwn), .mode = FE_VIEW_SINGLE});
    m_model.single = {300, -500, 0};
    m_model.Store(camera.Settings());
    camera.Show(m_frame);
    // Stored before the dialog opens, so the tour is there for it to hold back.
    StoreTour(m_names.GuardTourSection(0), {{"Left", left}, {"Right", {500, -300, 300}}});

    InDialog([&](const Dialog& dialog) {
        const HWND viewer = NestedViewer(dialog);
        const PictureTest unmoved = Shows(m_model.Window(FE_VIEW_SINGLE, kNested));
        // For longer than a tour of one-second stops takes to move on.
        const auto expectStandstill = [&] {
            ShowUntil(dialog, m_frame, unmoved);
            // Success is a wait that runs out: the view must not leave its place within 2.5
            // seconds.
            EXPECT_FALSE(WaitUntil([&] { return !unmoved(Capture(viewer)); }, Duration(2500)));
        };
        expectStandstill();
        Choose(viewer, kQuadItem);
        ShowUntil(dialog, m_frame, Shows(m_model.Window(FE_VIEW_QUAD, kNested)));
        Choose(viewer, kSingleViewItem);
        // Coming back from the quad view could set the tour going, so the standstill is checked a
        // second time.
        expectStandstill();
        dialog.Screenshot().Save("tour_waits");
        dialog.Close(IDOK);
    });
    camera.ShowUntil(m_frame, Shows(m_model.Perspective(left, kOwn)));
}

TEST_F(SettingDialogTest, OnlyFramesThatMatchTheFirstReachTheViewer) {
    Open({.mode = FE_VIEW_SINGLE}).Close();
    m_model.single = {300, -500, 0};
    m_model.Store(m_names.CameraSection(0));
    Push(Frame(kSourceSize, kRed));
    InDialog([&](const Dialog& dialog) {
        Push(Frame({998, 960}, kRed));
        ShowUntil(dialog, Frame(kSourceSize, kGreen), IsMostly(kGreen));

        // With green on the screen, each red frame is off in one respect: camera, mode, form or
        // size. A single one getting through would show.
        Push(Frame(kSourceSize, kRed), 1);
        Push(Frame(kSourceSize, kRed), 0, 0);
        Push(Frame(kSourceSize, kRed, kRgb24));
        for (const Size size : {Size{1440, 960}, Size{1280, 1442}, Size{1280, 238}}) Push(Frame(size, kRed));
        // Called directly because the frame has no data, which the Push helper cannot express.
        m_fisheye->PushSettingFrame(0, nullptr, 1280, 1024, FE_FMT_YUV, FALSE, 1);
        EXPECT_FALSE(
            WaitUntil([&] { return !IsMostly(kGreen)(Capture(NestedViewer(dialog))); }, Duration(1000)));

        // Bottom-up rows are no mismatch, and neither is every new height: 1280 by 1440 gets
        // through below, while heights of 1442 and 238 were refused above.
        ShowUntil(dialog, Frame(m_model.source, kYuy2BottomUp),
                  Shows(m_model.Window(FE_VIEW_SINGLE, kNested)));
        ShowUntil(dialog, Frame({1280, 1440}, kBlue), IsMostly(kBlue));
        dialog.Close(IDOK);
    });
    // No user acts during this call, so it must return by itself. The trace count covers it
    // together with the dialog above.
    EXPECT_EQ(m_fisheye->ShowSettingDialog(0, 3), 0);
    EXPECT_EQ(m_traces.Count("Zorim__DoModal_OK"), 2);
}

TEST_F(SettingDialogTest, ARightToLeftDialogShowsThePictureUnmirrored) {
    const RightToLeftBrand brand;
    Open({.mode = FE_VIEW_SINGLE}).Close();
    m_model.single = {300, -500, 0};
    m_model.Store(m_names.CameraSection(0));
    InDialog([&](const Dialog& dialog) {
        // Makes sure that the dialog really is mirrored; otherwise an unmirrored picture would
        // prove nothing.
        EXPECT_TRUE(GetWindowLongW(dialog.Window(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
        ShowUntil(dialog, m_frame, Shows(m_model.Window(FE_VIEW_SINGLE, kNested)));
        dialog.Screenshot().Save("mirrored");
        dialog.Close(IDOK);
    });
}

TEST_F(SettingDialogTest, TheHostsPanesKeepTheirOwnPictureAndAskForTheirSizeAfterwards) {
    const Camera& camera = Open({.place = Rect::Of(kOwn), .mode = FE_VIEW_SINGLE});
    const Pane pane(camera, 0, m_window.Handle(), {0, 750, 320, 990});
    camera.ShowUntil(Frame(kSourceSize, kRed), IsMostly(kRed), pane.Window());
    // Waits for a real width, which the last line of the test expects to be asked for again.
    ASSERT_TRUE(WaitUntil([&] { return RequestedWidths().back() != 9999; }));
    const int paneWidth = RequestedWidths().back();
    m_callback.Clear();

    InDialog([&](const Dialog& dialog) {
        ShowUntil(dialog, Frame(kSourceSize, kGreen), IsMostly(kGreen));
        // Checked once the nested viewer is green, when a frame that strayed into the pane would
        // have left its colour there.
        EXPECT_EQ(Capture(pane.Window()).Share(kGreen), 0);
        dialog.Close(IDOK);
    });
    camera.ShowUntil(Frame(kSourceSize, kBlue), IsMostly(kBlue), pane.Window());
    EXPECT_TRUE(WaitUntil([&] { return RequestedWidths().size() > 1; }));
    // With a pane open, the request after closing is the pane's width, where the test without one
    // gets 0.
    EXPECT_EQ(RequestedWidths(), (std::vector{9999, paneWidth}));
}

TEST_F(SettingDialogTest, TheHostMayCallAgainCloseTheCameraOrReleaseTheObjectUnderIt) {
    Reinstall().Remove("Orbilens.xml");
    Start();
    Camera& camera = Open();
    camera.Push(m_frame);
    m_callback.Clear();
    InDialog([&](const Dialog& dialog) {
        EXPECT_EQ(WindowText(dialog.Window()), L"FESetting Dialog");
        EXPECT_EQ(dialog.Text(IDOK), L"OK");
        // Runs while the dialog is open. The second call must come back at once instead of opening
        // another dialog, and closing the camera must leave the first one working.
        OnWindowThread([&] {
            m_fisheye->ShowSettingDialog(1, kFisheyeDialog);
            camera.Close();
        });
        ShowUntil(dialog, Frame(kSourceSize, kGreen), IsMostly(kGreen));
        // The member is set to null before the release, so that nothing releases the object again.
        // The release itself closes the dialog, which is why no button is pressed here.
        OnWindowThread([&] { m_library->Release(std::exchange(m_fisheye, nullptr)); });
        EXPECT_FALSE(dialog.IsOpen());
    });
    EXPECT_EQ(RequestedWidths(), std::vector{9999});
    // A modal dialog disables its owner, which has to be usable again even after this way of
    // closing.
    EXPECT_TRUE(IsWindowEnabled(m_window.Handle()));
}

TEST_F(SettingDialogTest, OpeningAndClosingItUnderFramesLeaksNothing) {
    // On the processor: a graphics driver's memory comes and goes in steps that would hide a leak.
    const Camera& camera = Open({.place = {0, 0, 320, 240}, .path = Path::Processor, .mode = FE_VIEW_SINGLE});
    camera.Show(m_frame);
    const Frame green(kSourceSize, kGreen);
    // Feeds through the settings path without pause, so frames also arrive while the dialog is
    // being built and taken down.
    const Feeder feeder([&](int) { Push(green); });
    EXPECT_TRUE(LeaksNothing(20, [&] {
        InDialog([&](const Dialog& dialog) {
            WaitForScreen(NestedViewer(dialog), IsMostly(kGreen));
            SendMessageW(NestedViewer(dialog), WM_COMMAND, kGuardTourButton, 0);
            Dialog::Await(L"Guard Tour Setting").Screenshot();
            // Posted while the tour dialog is still open, so each round also has to clean up that
            // one.
            PostMessageW(dialog.Window(), WM_COMMAND, IDOK, 0);
        });
    }));
}

}  // namespace
}  // namespace harness
