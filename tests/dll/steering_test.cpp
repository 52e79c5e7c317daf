// The mouse and the automatic pan, on both paths.
#include <cmath>
#include <numeric>

#include <orbilens/messages.h>

#include "dll/harness/harness.h"

namespace harness {
namespace {

// Menu command identifiers: one test passes them to ChooseFromMenu, another sends one straight as
// WM_COMMAND.
constexpr UINT kHighSpeed = 32827, kMiddleSpeed = 32828, kLowSpeed = 32829;
constexpr int kZoomInButton = 1042, kZoomOutButton = 1043, kDragBoxButton = 1044;

constexpr Rect kPlace{0, 0, 480, 360};
// Upper left, upper right, lower left, lower right. The digits of ChangedQuarters come in this
// order, so index 2 belongs to "0010".
constexpr Rect kQuarters[] = {{0, 0, 240, 180}, {240, 0, 480, 180}, {0, 180, 240, 360}, {240, 180, 480, 360}};

// Which quarters differ, as in "0100" for the upper right. The tool buttons are left out.
std::string ChangedQuarters(const Picture& a, const Picture& b) {
    std::string changed;
    // A difference of up to 2 counts as unchanged, so slight noise in a redrawn picture does not
    // set a digit.
    for (const Rect quarter : kQuarters)
        changed += Difference(a.Crop(quarter.Inset(30)), b.Crop(quarter.Inset(30))) > 2 ? '1' : '0';
    return changed;
}

// ShowCursor returns the counter after its change, so one step up and one down read it without
// altering it: from 0 the calls return 1 and then 0.
int CursorCount() {
    ShowCursor(TRUE);
    return ShowCursor(FALSE);
}

class Steering : public DllTest, public testing::WithParamInterface<Path> {
protected:
    // The paths differ in setting names, in zoom and pan units and in speed, so the tests choose
    // their expected numbers with this.
    static bool OnGraphics() { return GetParam() == Path::Graphics; }

    // The view as the camera would save it now.
    static int Saved(const Camera& camera, const char* graphicsKey, const char* processorKey) {
        // The command takes the number by address, and the camera writes its state to the settings
        // before they are read here. A test can thus watch pan and zoom as numbers, without
        // comparing pictures.
        int number = camera.Number();
        camera.Command(FE_CMD_WRITE_TO_INI, 0, &number);
        const KeyPrefixes prefixes = PrefixesFor(kSourceSize);
        return camera.Settings()
            .Number(OnGraphics() ? prefixes.graphics + graphicsKey : prefixes.processor + processorKey)
            .value();
    }
    // The pan of the view that the tests drag at kQuarters[0].
    static int FirstPan(const Camera& camera) { return Saved(camera, "QuadLuPan", "M1_M1_Lu_sita"); }

    // Holds the button and keeps moving until the picture has followed.
    void DragUntilChanged(const Camera& camera, Point from, const Picture& before) const {
        // The button is still down on return, so the caller has to end the drag.
        mouse::Press(camera.Window(), from);
        int pixels = 0;
        WaitForScreen(
            camera.Window(), [&](const Picture& now) { return Difference(now, before) > 3; },
            [&] {
                // The target alternates between 61 and 60 pixels right of the start, so that each
                // call is a real move while the distance dragged stays nearly the same.
                mouse::MoveTo(camera.Window(), {from.x + 60 + ++pixels % 2, from.y});
                camera.Push(m_room);
            });
    }

    const Frame m_room{RoomPicture()};
};
INSTANTIATE_TEST_SUITE_P(, Steering, testing::ValuesIn(kPaths), testing::PrintToStringParamName());

TEST_P(Steering, ADragMovesOnlyThePressedViewUntilItEnds) {
    Camera& camera = Open({.place = kPlace, .path = GetParam()});
    // Taken before any drag, as the level to which each ending has to bring the counter back.
    const int cursorCount = CursorCount();
    Picture before = camera.Show(m_room);

    // The quarter to press, the digits expected from ChangedQuarters, and how the drag ends: by
    // letting go, by losing the capture, or by losing the connection with the button still down.
    const struct {
        int quarter;
        const char* changed;
        std::function<void()> end;
    } kDrags[] = {
        {3, "0001", mouse::Release},
        {1, "0100", ReleaseCapture},
        {2, "0010",
         [&] {
             camera.Command(FE_CMD_SET_CONNECTION_LOST, 1);
             mouse::Release();
             // The connection is restored before the checks, which show frames again.
             camera.Command(FE_CMD_SET_CONNECTION_LOST, 0);
         }},
    };
    for (const auto& drag : kDrags) {
        SCOPED_TRACE(drag.changed);
        DragUntilChanged(camera, kQuarters[drag.quarter].Centre(), before);
        // Exactly one lower: the pointer is hidden once, however many moves the drag has had.
        EXPECT_EQ(CursorCount(), cursorCount - 1);
        drag.end();
        EXPECT_EQ(CursorCount(), cursorCount);
        EXPECT_EQ(GetCapture(), nullptr);

        const Picture after = camera.Show(m_room);
        EXPECT_EQ(ChangedQuarters(before, after), drag.changed) << after;
        // A second picture after the end must equal the first, or the view is still turning. It is
        // also the baseline for the next drag, since the views keep what earlier drags did to
        // them.
        before = camera.Show(m_room);
        EXPECT_EQ(ChangedQuarters(before, after), "0000") << "It has not stopped";
        // After ReleaseCapture the button is still down, and the next press has to start from a
        // released one.
        mouse::Release();
        if (OnGraphics()) break;  // the other endings do not depend on the path, and this one is slow
    }

    // Closing in the middle of a drag must give the pointer back too. The button is let go
    // afterwards, so that it does not stay down for later tests.
    mouse::Press(camera.Window(), {100, 100});
    camera.Close();
    EXPECT_EQ(CursorCount(), cursorCount);
    mouse::Release();
}

// A paused camera gets no frames; a held drag turns its view all the same, until it is let go.
TEST_P(Steering, AHeldDragTurnsAPausedView) {
    Camera& camera = Open({.place = kPlace, .path = GetParam()});
    camera.Show(m_room);
    camera.Command(FE_CMD_PAUSE, 1);
    const Point from = kQuarters[0].Centre();
    mouse::PressAndMove(camera.Window(), from, {from.x + 60, from.y});
    // Read after the move, so the change awaited below has to come from holding the button and not
    // from the move itself. No frame is pushed while waiting.
    const int pan = FirstPan(camera);
    EXPECT_TRUE(WaitUntil([&] { return FirstPan(camera) != pan; }));
    mouse::Release();
    camera.Command(FE_CMD_PAUSE, 0);
}

// The view follows a drag only every so often; a move that came too soon is followed all the same.
TEST_P(Steering, AHeldDragTurnsTheViewHoweverFastItsMoveCame) {
    Camera& camera = Open({.place = kPlace, .path = GetParam()});
    camera.Show(m_room);
    // Read before the press, unlike in the paused test: here the single early move may be what
    // turns the view, at once or later.
    const int pan = FirstPan(camera);
    const Point from = kQuarters[0].Centre();
    mouse::PressAndMoveAtOnce(camera.Window(), from, {from.x + 60, from.y});
    // No further move is made in this loop, so the view has to catch up with the one it was given.
    EXPECT_TRUE(WaitUntil([&] {
        camera.Push(m_room);
        return FirstPan(camera) != pan;
    }));
    mouse::Release();
}

TEST_P(Steering, TheWheelAndTheZoomToolsStopAtTheirLimits) {
    Camera& camera = Open({.place = kPlace, .path = GetParam()});
    const HWND window = camera.Window();
    const Point point = kQuarters[2].Centre();
    const auto zoom = [&] { return Saved(camera, "QuadLdZoom", "M1_G_Img_scale_LD"); };
    // The turn goes in the high word, as in WM_MOUSEWHEEL. 100 notches make 12000, which still
    // fits a signed 16-bit word. No position is given, so the view that was clicked before has to
    // take it.
    const auto spin = [&](int notches) {
        SendMessageW(window, WM_FE_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), 0);
    };
    // The zoom is stored in other units on each path. 100 notches overshoot both limits: 1000
    // against 800, and 100 against 44.
    const int notch = OnGraphics() ? 10 : 1, click = OnGraphics() ? 20 : 4, limit = OnGraphics() ? 800 : 44;
    const Picture before = camera.Show(m_room);

    mouse::Click(window, point);
    mouse::Wheel(window, point, 3);
    EXPECT_EQ(zoom(), 3 * notch);
    spin(100);
    // One more notch at the limit must change nothing.
    mouse::Wheel(window, point, 1);
    EXPECT_EQ(zoom(), limit);
    EXPECT_EQ(ChangedQuarters(before, camera.Show(m_room)), "0010");

    // One notch back leaves less room than a click of the tool needs: 790 + 20 would be 810 and 43
    // + 4 would be 47, so the click has to be cut to 800 or 44.
    mouse::Wheel(window, point, -1);
    mouse::Click(GetDlgItem(window, kZoomInButton), {11, 11});
    mouse::Click(window, point);
    EXPECT_EQ(zoom(), limit);

    // From the limit a click of this tool takes its full amount: 800 - 20 is 780, and 44 - 4 is
    // 40.
    mouse::Click(GetDlgItem(window, kZoomOutButton), {11, 11});
    mouse::Click(window, point);
    EXPECT_EQ(zoom(), limit - click);
    // Windows sets the pointer's shape when it moves, so it is moved by a pixel first. LoadCursorW
    // returns the same shared handle for the same resource, which makes the handles comparable.
    mouse::MoveTo(window, {point.x + 1, point.y});
    EXPECT_EQ(GetCursor(), LoadCursorW(m_library->Module(), MAKEINTRESOURCEW(175)));
    spin(-100);
    // The zoom-out tool is still on, so this click tries to go below 0.
    mouse::Click(window, point);
    EXPECT_EQ(zoom(), 0);

    // A double click is the host's only while no zoom tool is on.
    mouse::DoubleClick(window, point);
    EXPECT_TRUE(m_callback.Events(FE_EVT_DBLCLK).empty());
    // Sent while the zoom-out tool is on, this has to turn it off: the next double click reaches
    // the host.
    SendMessageW(window, WM_FE_ZOOMOUT_TOOL, 0, 0);
    mouse::DoubleClick(window, point);
    // An assertion, because the next line reads the first event.
    ASSERT_EQ(m_callback.Events(FE_EVT_DBLCLK).size(), 1u);
    EXPECT_EQ(m_callback.Events(FE_EVT_DBLCLK)[0].pointer, nullptr);
}

TEST_P(Steering, AClickInTheStripAimsTheViewThatWasPressedLast) {
    // From this picture SourcePointAt can tell which point of the source is shown at a place in a
    // view.
    const Frame coded(CodedPicture());
    constexpr Point kLeftView{120, 118}, kRightView{360, 118};
    for (const int mount : kMounts) {
        SCOPED_TRACE(mount);
        Camera& camera =
            Open({.number = mount, .place = kPlace, .path = GetParam(), .mount = mount, .mode = FE_VIEW_360});
        const Picture before = camera.Show(coded);
        // A place in the strip below the two views. On a wall another one is used than on the
        // other mounts.
        const Point target{mount == FE_MOUNT_WALL ? 330 : 130, 300};
        // The right view is pressed first, so the click in the strip has to aim that one and leave
        // the left one as it was.
        mouse::Click(camera.Window(), kRightView);
        mouse::Click(camera.Window(), target);
        const Picture after = camera.Show(coded);
        EXPECT_EQ(SourcePointAt(after, kLeftView), SourcePointAt(before, kLeftView));

        // The source point under the click. The distance from it to what the right view shows has
        // to shrink to less than 65 percent: from 100 pixels to below 65.
        const Point wanted = SourcePointAt(after, target).value();
        const auto miss = [&](const Picture& picture) {
            const Point shown = SourcePointAt(picture, kRightView).value();
            return std::hypot(shown.x - wanted.x, shown.y - wanted.y);
        };
        // A view that is zoomed out cannot tilt all the way there.
        EXPECT_LT(miss(after), miss(before) * 0.65) << after;
        camera.Close();
    }
}

// The view follows the drag only every so often, yet it stops where the pointer was let go.
TEST_P(Steering, ADragInTheStripEndsWhereItWasReleasedHoweverFast) {
    const Frame coded(CodedPicture());
    constexpr Point kRightView{360, 118}, kFrom{130, 300}, kTo{330, 300};
    Camera& camera = Open({.place = kPlace, .path = GetParam(), .mode = FE_VIEW_360});
    camera.Show(coded);
    mouse::Click(camera.Window(), kRightView);
    // A plain click at the end point gives the picture that the drag has to reproduce.
    mouse::Click(camera.Window(), kTo);
    const Picture clicked = camera.Show(coded);
    mouse::Click(camera.Window(), kFrom);
    // If both clicks gave the same picture, the last check would pass without any drag.
    ASSERT_FALSE(LooksLike(camera.Show(coded), clicked, 1));

    // Press, move and release come so quickly that the last position may arrive before the view is
    // due to follow again; the release has to apply it.
    mouse::DragAtOnce(camera.Window(), kFrom, kTo);
    EXPECT_TRUE(LooksLike(camera.Show(coded), clicked, 1)) << camera.Show(coded);
}

TEST_P(Steering, TheAutomaticPanGoesAtTheChosenSpeedAndRestsInAPause) {
    Camera& camera = Open({.place = kPlace, .path = GetParam()});
    camera.Show(m_room);

    // However many steps fall between two looks, the pan has moved by a multiple of one.
    for (const auto& [command, steps] : {std::pair{kLowSpeed, 1}, {kMiddleSpeed, 2}, {kHighSpeed, 4}}) {
        camera.ChooseFromMenu(command);
        // Steps of 1, 2 and 4 units by speed, and twice that on the graphics path.
        const int step = OnGraphics() ? 2 * steps : steps;
        // Read after the speed was chosen, so that steps of the earlier speed are not counted.
        const int start = FirstPan(camera);
        int divisor = 0, pan = start;
        EXPECT_TRUE(WaitUntil([&] {
            camera.Push(m_room);
            pan = FirstPan(camera);
            // gcd(0, n) is n, so the first distance is taken whole and later ones reduce it. With
            // a step of 2, distances of 6 and 10 give 6 and then 2. A pan that has not moved adds
            // 0 and changes nothing.
            divisor = std::gcd(divisor, pan - start);
            // The pan has to fall by at least five steps, and the divisor has to come down to the
            // step. A divisor that ends below it stops the wait and fails the next check.
            return pan <= start - 5 * step && divisor <= step;
        }));
        EXPECT_EQ(divisor, step);
    }

    camera.Command(FE_CMD_PAUSE, 1);
    // One frame is shown in the pause before the pan is noted, so that a step already under way
    // does not count as movement.
    camera.Show(m_room);
    const int paused = FirstPan(camera);
    camera.Show(m_room);
    PumpFor(Duration(200));
    EXPECT_EQ(FirstPan(camera), paused);
    camera.Command(FE_CMD_PAUSE, 0);
    EXPECT_TRUE(WaitUntil([&] { return camera.Push(m_room), FirstPan(camera) != paused; }));
}

TEST_P(Steering, TheAutomaticPanSweepsBackAndForthOnAWall) {
    Camera& camera = Open({.place = {0, 0, 400, 300}, .path = GetParam(), .mount = FE_MOUNT_WALL});
    // Close to the end towards which it sets off, to keep the test short.
    camera.Settings().Set(PrefixesFor(kSourceSize).graphics + "QuadLuPan", 700);
    camera.Settings().Set(PrefixesFor(kSourceSize).graphics + "QuadLuZoom", 800);
    camera.Show(m_room);
    // Sent directly, without opening the menu.
    SendMessageW(camera.Window(), WM_COMMAND, kHighSpeed, 0);

    // Distances travelled upwards and downwards, summed apart. 16 units of each prove that the pan
    // has turned round; a look without movement adds 0.
    int last = FirstPan(camera), rose = 0, fell = 0;
    EXPECT_TRUE(WaitUntil([&] {
        camera.Push(m_room);
        const int pan = FirstPan(camera);
        (pan > last ? rose : fell) += std::abs(pan - last);
        last = pan;
        return rose >= 16 && fell >= 16;
    })) << rose
        << " up and " << fell << " down";
}

TEST_P(Steering, ARightToLeftLanguageMovesTheButtonsAndNotThePicture) {
    // The reference pictures are taken before the right-to-left brand exists.
    Camera& plain = Open({.place = kPlace, .path = GetParam()});
    const Picture quad = plain.Show(m_room);
    plain.SetMode(FE_VIEW_360);
    const Picture panorama = plain.Show(m_room);
    plain.Close();

    // Has to outlive the second camera's checks, so it stays in scope to the end of the test.
    const RightToLeftBrand brand;
    // Children inherit a host window's mirroring. Wine shows nothing of Direct3D inside such a window.
    if (!OnGraphics()) SetWindowLongW(m_window.Handle(), GWL_EXSTYLE, WS_EX_LAYOUTRTL);
    Camera& camera = Open({.number = 1, .place = kPlace, .path = GetParam()});
    const Picture before = camera.Show(m_room);
    EXPECT_TRUE(LooksLike(before, quad));

    // The drag is given in the lower left and has to turn the view shown there: mouse positions
    // must not be mirrored either.
    DragUntilChanged(camera, kQuarters[2].Centre(), before);
    mouse::Release();
    EXPECT_EQ(ChangedQuarters(before, camera.Show(m_room)), "0010");

    camera.SetMode(FE_VIEW_360);
    EXPECT_TRUE(LooksLike(camera.Show(m_room), panorama));
    camera.SetMode(FE_VIEW_SINGLE);
    // Compared in screen coordinates, which a mirrored window does not turn round. The buttons are
    // measured from the window's left edge.
    const int left = ScreenArea(camera.Window()).left;
    EXPECT_EQ(ScreenArea(GetDlgItem(camera.Window(), kZoomInButton)).left, left);
    EXPECT_EQ(ScreenArea(GetDlgItem(camera.Window(), kDragBoxButton)).left, left + 6);
}

}  // namespace
}  // namespace harness
