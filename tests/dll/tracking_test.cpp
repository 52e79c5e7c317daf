// Object tracking, with the plug-in that is built beside the library.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dll/harness/harness.h"
#include "tracker/resource_ids.h"
#include "tracker/trevisant.h"

namespace harness {
namespace {

// Command ids of two items in the camera's menu. Some tests pick them in the menu itself, others
// send them to the camera's window as WM_COMMAND.
constexpr UINT kTracking = 32861;
constexpr UINT kTrackingSetup = 32862;
constexpr char kPlugin[] = "Trevisant_FishEye.dll";

// In the window of 640 x 480, on either path.
constexpr Rect kRightView{324, 4, 636, 308};
constexpr Rect kStrip{0, 322, 640, 480};

// The frame lies just outside kRightView, whose edges are at x 324 and 636 and at y 4. One point
// is probed to the left of it, one above and one to the right; the lower edge is not looked at.
bool HasRedFrame(const Picture& shown) {
    const auto isRed = [&](Point at) { return Distance(shown.At(at), Rgb(235, 0, 0)) <= 32; };
    return isRed({322, 150}) && isRed({480, 1}) && isRed({637, 150});
}

// The middle of what has a colour in one area of the picture, if enough of it has.
std::optional<Point> Find(const Picture& shown, Rect area, Color color) {
    // The matching pixels are counted and their coordinates added up, so that the result is their
    // centroid. It may lie where no pixel matches if the colour shows in two places.
    int count = 0;
    Point sum;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (Distance(shown.At({x, y}), color) > 24) continue;
            sum = {sum.x + x, sum.y + y};
            ++count;
        }
    }
    // Fewer than 100 matches count as stray pixels from scaling or blending. The limit also keeps
    // the division away from a count of zero.
    return count >= 100 ? std::optional(Point{sum.x / count, sum.y / count}) : std::nullopt;
}

// A large green disc and a small blue one, opposite each other. What moves is their rims, which flicker.
const std::vector<Frame>& TwoMovers() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid for every test that feeds from it.
    static const std::vector<Frame> frames = [] {
        std::vector<Frame> film;
        // The three pictures differ in nothing but the rim's colour. Shown in turn, they change
        // only in the two rings, while the discs and the grey ground stand still.
        for (const Color rim : {kBlack, kWhite, Rgb(255, 255, 0)}) {
            film.emplace_back(Picture(kSourceSize, [rim](Point at) {
                // The source is 960 rows high, so the upper half belongs to the large disc and the
                // lower half to the small one. The value is the distance from the disc's edge,
                // negative inside it. At (640, 230) it is 60 - 56 = 4, which is within the 16
                // pixels of the rim; at (640, 790) it is -30, which is blue.
                const bool isLarge = at.y < 480;
                const double outside =
                    std::hypot(at.x - 640, at.y - (isLarge ? 170 : 790)) - (isLarge ? 56 : 30);
                return outside > 16 ? Rgb(128, 128, 128) : outside > 0 ? rim : isLarge ? kGreen : kBlue;
            }));
        }
        return film;
    }();
    return frames;
}

// Whether the right view has turned to that disc, which the strip shows tinted and the other one not.
PictureTest Follows(Color disc) {
    // All conditions must hold in one picture: the red frame, the disc within 80 pixels of the
    // right view's middle (x from 401 to 559), no untinted trace of it in the strip, and the other
    // disc there in its plain colour. The last one keeps a blank or half-drawn strip from passing.
    return [disc](const Picture& shown) {
        const Color other = disc == kGreen ? kBlue : kGreen;
        const auto inView = Find(shown, kRightView, disc);
        return HasRedFrame(shown) && inView && std::abs(inView->x - kRightView.Centre().x) < 80 &&
               !Find(shown, kStrip, disc) && Find(shown, kStrip, other);
    };
}

// Both discs have to be found in their plain colours, so an empty picture does not pass as one
// without marks.
bool ShowsNoMarks(const Picture& shown) {
    return !HasRedFrame(shown) && Find(shown, kStrip, kGreen) && Find(shown, kStrip, kBlue);
}

class TrackingTest : public DllTest {
protected:
    // The right view is zoomed in, so that it shows a mover only when it is aimed at it.
    Camera& Open360(Path path, bool tracking, int mount = FE_MOUNT_CEILING) {
        // The settings are written after Open, and no frame has been pushed by then. Callers that
        // need other values must set them before they feed the camera.
        Camera& camera = Open({.path = path, .mount = mount, .mode = FE_VIEW_360});
        camera.Settings().Set("Fish_ObjectTracking", tracking);
        camera.Settings().Set("Fish_IsOnSchedule", tracking);
        camera.Settings().Set("M2_G_Img_scale_RU", 25);
        camera.Settings().Set("1MGPU_Ru360Zoom", 300);
        return camera;
    }
};

class TrackingOnBothPaths : public TrackingTest, public testing::WithParamInterface<Path> {};
// Every TEST_P below runs once for each path in kPaths, with the path's printed name in the name
// of the test.
INSTANTIATE_TEST_SUITE_P(, TrackingOnBothPaths, testing::ValuesIn(kPaths), testing::PrintToStringParamName());

// The ball must be found in the right view at several moments of its way round the room. Each case
// has its own mount and pixel layout, so that layouts other than the plain one are tracked as
// well.
TEST_P(TrackingOnBothPaths, TheRightViewGoesRoundTheRoomWithTheBall) {
    const struct {
        int mount;
        Form form;
        std::vector<double> stops;  // seconds
    } cases[] = {{FE_MOUNT_CEILING, kRgb24, {0.5, 3, 6.5, 9.5}},
                 {FE_MOUNT_WALL, kYuy2, {3.5, 5.5}},
                 {FE_MOUNT_GROUND, kYuy2BottomUp, {0.5, 3, 6.5, 9.5}}};
    for (const auto& [mount, form, stops] : cases) {
        Camera& camera = Open360(GetParam(), true, mount);
        scene::Camera room = RoomCamera(mount, kSourceSize, form);
        // One buffer serves for all the pictures of a case. The scene's bytes are copied over it
        // as they are, so both must have the same size and form.
        Frame frame(kSourceSize, kBlack, form);
        // The processor's view from a wall is wide, and has the ball somewhere wherever it looks.
        const int leeway = mount == FE_MOUNT_WALL ? 45 : 80;
        // The position is relative to the crop, which is 312 pixels wide, so its middle is at 156.
        // With a leeway of 45 the ball's centre has to be between 112 and 200.
        const auto hasBall = [leeway](const Picture& shown) {
            const Patch ball = FindSurface(shown.Crop(kRightView), scene::Surface::Mover);
            return HasRedFrame(shown) && ball.share > 0.005 &&
                   std::abs(ball.centre.x - kRightView.Extent().width / 2) < leeway;
        };
        for (const double seconds : stops) {
            SCOPED_TRACE(testing::Message() << "mount " << mount << " at " << seconds << " s");
            // The ball sways on the spot until the view is there, however slow the machine.
            int count = 0;
            // Each call moves the scene's time by the sine of the next whole number: about +0.10
            // s, +0.11 s, +0.02 s, then -0.09 s. The ball thus keeps moving for the tracker but
            // stays within 0.12 s of the stop, and the time never falls below zero.
            WaitForScreen(camera.Window(), hasBall, [&] {
                std::ranges::copy(room.Frame(seconds + 0.12 * std::sin(++count)), frame.bytes.begin());
                camera.Push(frame);
            });
        }
        camera.Close();
        // The 32-bit build may run under an emulator.
        if (sizeof(void*) == 4) break;
    }
}

// Tracking is switched on, off and on again while the feeder supplies motion. Each step waits for
// the screen, because the view turns only some frames after the click or command.
TEST_P(TrackingOnBothPaths, TheMenuSwitchesItAndAClickInTheStripSelectsTheTarget) {
    Camera& camera = Open360(GetParam(), false);
    const HWND window = camera.Window();
    const Feeder feeder(camera, TwoMovers());
    WaitForScreen(window, ShowsNoMarks);

    camera.ChooseFromMenu(kTracking);
    const Picture shown = WaitForScreen(window, Follows(kGreen));
    EXPECT_TRUE(camera.ReadMenu().IsTicked(kTracking));
    EXPECT_EQ(camera.Settings().Number("Fish_ObjectTracking"), 1);
    // The marks belong to the window only. A snapshot taken while tracking is on has neither the
    // red frame nor the tint.
    EXPECT_TRUE(ShowsNoMarks(camera.Snapshot()));

    // The value is there for sure: Follows(kGreen) accepted this picture only because it found the
    // blue disc in the strip.
    mouse::Click(window, Find(shown, kStrip, kBlue).value());
    WaitForScreen(window, Follows(kBlue));

    // Now a click aims the view, and nothing takes it away again.
    camera.ChooseFromMenu(kTracking);
    const Picture unmarked = WaitForScreen(window, ShowsNoMarks);
    EXPECT_EQ(camera.Settings().Number("Fish_ObjectTracking"), 0);
    mouse::Click(window, Find(unmarked, kStrip, kBlue).value());
    // Fifteen more frames give a tracker that was still at work the time to turn the view back to
    // its own target. Only then does the check on the blue disc mean something.
    ASSERT_TRUE(feeder.WaitForMore(15));
    WaitForScreen(window,
                  [](const Picture& now) { return ShowsNoMarks(now) && Find(now, kRightView, kBlue); });

    // The earlier click on the blue disc is not remembered: switched on again, tracking starts
    // with the large green one.
    camera.ChooseFromMenu(kTracking);
    WaitForScreen(window, Follows(kGreen));
}

TEST_P(TrackingOnBothPaths, ItWorksInANodePaneToo) {
    Camera& camera = Open360(GetParam(), true);
    // The pane is 640 x 480 like the camera's window in the other tests, so kRightView, kStrip and
    // the points found in a picture apply to it unchanged. The camera's own window shrinks to
    // nothing.
    const Pane pane(camera, 0, m_window.Handle(), {0, 490, 640, 970});
    camera.Move({0, 0, 0, 0});
    const Feeder feeder(camera, TwoMovers());
    const Picture shown = WaitForScreen(pane.Window(), Follows(kGreen));

    // A click in the right view comes first, and must not keep the next one, in the strip, from
    // selecting the blue disc.
    mouse::Click(pane.Window(), kRightView.Centre());
    mouse::Click(pane.Window(), Find(shown, kStrip, kBlue).value());
    WaitForScreen(pane.Window(), Follows(kBlue));
}

TEST_P(TrackingOnBothPaths, TheSetupDialogShowsAPausedStripAndKeepsItsSetting) {
    Camera& camera = Open360(GetParam(), true);
    camera.ShowUntil(TwoMovers()[0], HasRedFrame);
    camera.Command(FE_CMD_PAUSE, 1);
    const auto position = [](const Dialog& dialog) {
        return SendMessageW(dialog.Control(IDC_SENSITIVITY), TBM_GETPOS, 0, 0);
    };
    AsUser([&] {
        camera.ChooseFromMenu(kTrackingSetup);
        const Dialog dialog = Dialog::Await(L"Object Tracking");
        // The discs are nearer to the horizon than to the floor.
        WaitForScreen(dialog.Control(IDC_TRACKING_STRIP), [](const Picture& strip) {
            const auto disc = Find(strip, Rect::Of(strip.Extent()), kGreen);
            return disc && disc->y < strip.Extent().height / 2;
        });
        dialog.SetSlider(IDC_SENSITIVITY, 8);
        dialog.Close(IDOK);
        EXPECT_TRUE(m_traces.WaitFor("Zorim__Obj_NewProcessUnit_2"));
        WaitForScreen(camera.Window(), HasRedFrame);

        camera.ChooseFromMenu(kTrackingSetup);
        const Dialog again = Dialog::Await(L"Object Tracking");
        EXPECT_EQ(position(again), 8);
        // The host may end everything under the dialog.
        OnWindowThread([&] {
            // This runs on the window thread while the second dialog is still open there. The
            // exchange empties m_fisheye before the release, so nothing can use or release the
            // object through it afterwards.
            camera.Close();
            m_library->Release(std::exchange(m_fisheye, nullptr));
        });
        EXPECT_TRUE(m_traces.WaitFor("Zorim_TrackTerminate"));
    });
    // The one unit comes from confirming the first dialog. The second one ended with its camera
    // and must not have applied anything.
    EXPECT_EQ(m_traces.Count("Zorim__Obj_NewProcessUnit_2"), 1);
    EXPECT_EQ(camera.Settings().Number("Fish_ObjectTracking"), 1);
}

// Panes on the graphics card track with a unit of their own, but what the user sets is the camera's.
TEST_F(TrackingTest, TheSetupDialogOfACameraInPanesIsTheCamerasOwn) {
    Camera& camera = Open360(Path::Graphics, true);
    const Feeder feeder(camera, TwoMovers());
    Pane pane(camera, 0, m_window.Handle(), {0, 490, 640, 970});
    camera.Move({0, 0, 0, 0});
    WaitForScreen(pane.Window(), HasRedFrame);
    // The camera's window has no area to open a menu on, so the command is sent. The call returns
    // only when the dialog has closed, which is why the dialog is worked in the second function.
    AsUserDuring([&] { SendMessageW(camera.Window(), WM_COMMAND, kTrackingSetup, 0); },
                 [&] {
                     const Dialog dialog = Dialog::Await(L"Object Tracking");
                     WaitForScreen(dialog.Control(IDC_TRACKING_STRIP), [](const Picture& strip) {
                         return Find(strip, Rect::Of(strip.Extent()), kGreen).has_value();
                     });
                     dialog.Screenshot().Save("over-panes");
                     dialog.SetSlider(IDC_SENSITIVITY, 8);
                     dialog.Close(IDOK);
                 });
    EXPECT_TRUE(m_traces.WaitFor("Zorim__Obj_NewProcessUnit_2"));

    // With the pane gone, the camera's own window has to track again, and its dialog must show the
    // 8 that was set while only the pane was visible.
    pane.Remove();
    camera.Move({0, 0, 640, 480});
    WaitForScreen(camera.Window(), HasRedFrame);
    AsUser([&] {
        camera.ChooseFromMenu(kTrackingSetup);
        const Dialog dialog = Dialog::Await(L"Object Tracking");
        EXPECT_EQ(SendMessageW(dialog.Control(IDC_SENSITIVITY), TBM_GETPOS, 0, 0), 8);
        dialog.Close(IDCANCEL);
    });
}

// Asks the loaded plug-in itself, which reports on the units that exist.
bool UnitExists(int unit) {
    // Static because the plug-in takes a plain function pointer, and a lambda can become one only
    // if it captures nothing.
    static bool reported;
    // The plug-in must be loaded, or there is no entry to call. GetModuleHandleA adds no
    // reference, so asking does not delay the unloading that the test checks later.
    const auto entry = [](const char* name) {
        return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(kPlugin), name));
    };
    reinterpret_cast<decltype(&trevisant::TrevisantGetCallback)>(entry("TrevisantGetCallback"))(
        [](const trevisant::Report*) { reported = true; });
    // Cleared after the callback is registered, so that only a report made during the next call
    // counts.
    reported = false;
    const BYTE pixel[3] = {};
    reinterpret_cast<decltype(&trevisant::SetProcessImage)>(entry("SetProcessImage"))(unit, pixel, 1, 1, 1,
                                                                                      0);
    return reported;
}

TEST_F(TrackingTest, UnitsGoWithTheirLastViewerAndThePluginWithTheLastObject) {
    Open({.number = 99});
    EXPECT_EQ(GetModuleHandleA(kPlugin), nullptr);

    // Written before Open, with keepSettings, so that tracking is already on when the camera
    // opens. Camera 99, which does not track, has not loaded the plug-in.
    m_names.CameraSection(3).Set("Fish_ObjectTracking", 1);
    Camera& camera = Open({.number = 3, .keepSettings = true});
    ASSERT_NE(GetModuleHandleA(kPlugin), nullptr);

    IFishEye* const second = m_library->Create();
    FEHostNames names = {};
    // std::string::copy adds no terminator. The zeroed structure and the one byte left over
    // provide it.
    m_names.identifier.copy(names.szFirst, sizeof names.szFirst - 1);
    second->SetInfo(0, FE_CMD_SET_APNAME_GUID, 0, &names);
    second->Open(3, m_window.Handle(), FE_CAM_FISHEYE);
    EXPECT_EQ(m_traces.Count("Zorim__Obj_NewProcessUnit"), 2);
    m_library->Release(second);
    Open({.number = 99});
    EXPECT_TRUE(UnitExists(3) && UnitExists(103));

    camera.Close();
    // Camera 3 was the last user of both units. UnitExists can still ask, because the plug-in
    // stays loaded until Stop.
    EXPECT_FALSE(UnitExists(3) || UnitExists(103));
    EXPECT_EQ(m_traces.Count("Zorim_TrackTerminate"), 0);
    Stop();
    EXPECT_EQ(m_traces.Count("Zorim_TrackTerminate"), 1);
    EXPECT_EQ(GetModuleHandleA(kPlugin), nullptr);
}

std::string PluginWithoutAnEntryPoint() {
    std::ifstream file(BinFolder() / kPlugin, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(file), {});
    const std::string name = "SelectSpecificTarget";
    // Overwriting the last letter makes the name SelectSpecificTarge_ and keeps its length, so
    // nothing else in the file moves. A changed name no longer matches, which lets the search move
    // on and end.
    for (size_t at; (at = bytes.find(name)) != bytes.npos;) bytes[at + name.size() - 1] = '_';
    return bytes;
}

TEST_F(TrackingTest, WithoutAWholePluginThereIsNoTrackingAndNoHarm) {
    for (const Path path : kPaths) {
        SCOPED_TRACE(path);
        const Installation& installation = Reinstall();
        installation.Remove(kPlugin);
        // On the graphics path the plug-in is absent; on the processor path it is there but lacks
        // one export. Both must end in the same way.
        if (path == Path::Processor) installation.Write(kPlugin, PluginWithoutAnEntryPoint());
        Start();

        Camera& camera = Open360(path, true);
        // SendMessageW would not return while a dialog was open, so getting past this line also
        // shows that none came up.
        SendMessageW(camera.Window(), WM_COMMAND, kTrackingSetup, 0);
        camera.ShowUntil(TwoMovers()[0], ShowsNoMarks);
        SendMessageW(camera.Window(), WM_COMMAND, kTracking, 0);
        camera.Command(FE_CMD_WRITE_TO_INI);
        // Open360 stored 1, yet 0 is written back, and the command sent just before has not
        // switched tracking on.
        EXPECT_EQ(camera.Settings().Number("Fish_ObjectTracking"), 0);
        EXPECT_EQ(camera.ReadMenu().Find(kTracking), nullptr);
        EXPECT_EQ(GetModuleHandleA(kPlugin), nullptr);
    }
}

}  // namespace
}  // namespace harness
