/*
 * Runs the panomorph lens cameras of the library through real windows, menus, mouse input and
 * stored settings. Tests put values into a camera's ini section, open it with a synthetic room
 * frame, steer it and compare pictures. Which way a view looks is judged by the room wall that
 * fills it, and angles are read by having the camera write its state to the ini. Stored values
 * must be in place before the camera opens.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "dll/harness/harness.h"

namespace harness {
namespace {

using scene::Surface;

// Command ids of the library's own menu. Tests choose them through the menu or send them to the
// window as WM_COMMAND.
constexpr UINT kPtz = 32834, kQuad = 32835, kPeri = 32836;
constexpr UINT kCeiling = 32837, kGround = 32838, kWall = 32839;
constexpr UINT kAutoPan = 32844, kSettings = 32832;
constexpr int kRateField = 159;

constexpr Size kFrameSize = {800, 480};
// Pointer positions in the tests depend on this size: a quarter of the quad view is 240 by 180
// here.
constexpr Rect kPlace = {0, 0, 480, 360};

// The room through a lens that makes an ellipse of it.
Picture Room(int mount = FE_MOUNT_CEILING) {
    static std::map<int, Picture> rooms;
    // One picture is drawn per mount and kept for the whole run; callers get a copy that they may
    // change.
    if (!rooms.contains(mount)) rooms[mount] = RoomPicture(mount, {640, 480}).Scaled(kFrameSize);
    return rooms[mount];
}

// The wall that fills most of each cell of a grid, by its initial, in reading order.
std::string Walls(const Picture& whole, int columns, int rows) {
    // 60 by 40 divides evenly by the grids in use, from 1 by 1 to 3 by 2, so no cell loses a
    // column or row.
    const Picture picture = whole.Scaled({60, 40});
    const int width = picture.Extent().width / columns, height = picture.Extent().height / rows;
    std::string initials;
    for (int cell = 0; cell < columns * rows; ++cell) {
        // With 3 columns and 2 rows, cell 4 is column 1 of row 1 and starts at (20, 20).
        const int left = cell % columns * width, top = cell / columns * height;
        const Picture part = picture.Crop({left, top, left + width, top + height});
        const auto share = [&](Surface wall) { return FindSurface(part, wall).share; };
        // Of walls with equal shares the first in kWallsLeftToRight wins, so even a cell without a
        // wall yields a letter.
        initials += scene::NameOf(*std::ranges::max_element(scene::kWallsLeftToRight, {}, share))[0];
    }
    return initials;
}

// Views count from 1 in reading order: view 2 is at the top right and view 3 at the bottom left.
Picture Quarter(const Picture& picture, int view) {
    const int width = picture.Extent().width / 2, height = picture.Extent().height / 2;
    const int left = (view - 1) % 2 * width, top = (view - 1) / 2 * height;
    return picture.Crop({left, top, left + width, top + height});
}

class Panomorph : public DllTest {
protected:
    // One section per camera number. Tests also write to it before the camera exists, to set what
    // it will start from.
    Section Stored(int camera = 0) const {
        return {SettingsFolder() / "Fisheye.ini", m_names.identifier + "_Cam" + std::to_string(camera)};
    }

    Camera& OpenWith(const Frame& frame, int number = 0, Rect place = kPlace) {
        Camera& camera = Open({.number = number, .kind = FE_CAM_IMV1, .place = place});
        camera.Push(frame);
        return camera;
    }

    // The snapshot, once the window shows it too.
    Picture Shown(const Camera& camera) {
        const Picture snapshot = camera.Snapshot();
        // Window and snapshot may differ slightly, but the snapshot is what callers get, so that
        // their comparisons don't depend on the screen.
        WaitForScreen(camera.Window(), [&](const Picture& shown) { return Difference(shown, snapshot) < 1; });
        return snapshot;
    }

    double Angle(const Camera& camera, const std::string& key) const {
        // The state is written to the section of camera 99, which leaves the tested camera's own
        // section as it was. Stored angles carry an offset of 10000, so 10094 reads as 94; a
        // missing key reads as -10000.
        int target = 99;
        camera.Command(FE_CMD_WRITE_TO_INI, 0, &target);
        return std::stod(Stored(target).Text(key).value_or("0")) - 10000;
    }

    // Sets four views 90 degrees apart, with pans of 0, 90, 180 and 270 and a zoom of 100, so that
    // each quarter shows another wall. Call it before the camera is opened.
    void StoreQuad() {
        Stored().Set("currentViewType", 1);
        for (int view = 1; view <= 4; ++view) {
            Stored().Set("pan" + std::to_string(view), 10000 + 90 * (view - 1));
            Stored().Set("zoom" + std::to_string(view), 10100);
        }
    }

    const Frame m_room{Room()};
};

TEST_F(Panomorph, ShowsThreeViewsInThreePositions) {
    const struct {
        // The strings hold the expected wall initials in reading order, as Walls returns them.
        int mount;
        UINT item;
        const char *single, *quad, *panorama;
    } cases[] = {{FE_MOUNT_WALL, kWall, "n", "wewe", "wne"},
                 {FE_MOUNT_GROUND, kGround, "n", "news", "wneesw"},
                 {FE_MOUNT_CEILING, kCeiling, "n", "news", "wneesw"}};
    for (const auto& [mount, item, single, quad, panorama] : cases) {
        SCOPED_TRACE(mount);
        // The mount doubles as the camera number, so the three cameras don't share stored
        // settings.
        Camera& camera = OpenWith(Frame(Room(mount)), mount);
        camera.ChooseFromMenu(item);
        EXPECT_TRUE(camera.ReadMenu().IsTicked(item));
        const auto expect = [&](const std::string& view, int columns, int rows, const char* walls) {
            const Picture picture = Shown(camera);
            picture.Save(view + std::to_string(mount));
            EXPECT_EQ(Walls(picture, columns, rows), walls) << view;
            // Only the top row of views is examined; with two rows that is the upper 20 of 40
            // lines.
            const Picture top = picture.Scaled({60, 40}).Crop({0, 0, 60, 40 / rows});
            const int wall = FindSurface(top, Surface::North).centre.y;
            if (mount == FE_MOUNT_CEILING || view == "panorama") {
                const Surface surface = mount == FE_MOUNT_GROUND ? Surface::Ceiling : Surface::Floor;
                // A larger y lies lower in the picture. The floor has to be below the north wall
                // and the ceiling must not be, which catches a view that is upside down.
                EXPECT_EQ(FindSurface(top, surface).centre.y > wall, surface == Surface::Floor) << view;
            }
        };
        expect("single", 1, 1, single);
        camera.ChooseFromMenu(kQuad);
        expect("quad", 2, 2, quad);
        camera.ChooseFromMenu(kPeri);
        // On a wall the panorama is a single strip; the other mounts split it into two rows.
        expect("panorama", 3, mount == FE_MOUNT_WALL ? 1 : 2, panorama);
        camera.Close();
    }
}

TEST_F(Panomorph, TakesEveryFormAndFollowsTheWindowAndTheFrame) {
    // The odd size of 163 by 121 shows the rounding: the snapshot comes out at 160 by 120. Before
    // the first frame it is empty.
    Camera& camera = Open({.kind = FE_CAM_IMV1, .place = {0, 0, 163, 121}});
    EXPECT_EQ(camera.Snapshot(), Picture());
    camera.Push(m_room);
    EXPECT_EQ(camera.Snapshot().Extent(), (Size{160, 120}));
    EXPECT_EQ(m_callback.Events(FE_EVT_SET_VOX_SIZE).at(0).As<FEVideoSize>().nWidth, 9999);

    camera.Move({0, 0, 640, 480});
    const Picture expected = Shown(camera);
    // The same room in another pixel form has to give the same picture, in the view the camera
    // already has.
    for (const Form form : kForms) {
        EXPECT_TRUE(LooksLike(camera.Show(Frame(Room(), form)), expected)) << form;
    }
    const Frame larger(Room().Scaled({960, 720}));
    // The picture must differ from the old one, which proves that the new frame arrived, and still
    // be close to it, which proves that the view was kept.
    camera.ShowUntil(
        larger, [&](const Picture& shown) { return shown != expected && Difference(shown, expected) < 8; });

    // Too low for views.
    const Picture low = RoomPicture(FE_MOUNT_CEILING, {640, 479});
    // With 479 lines, one fewer than the 640 by 480 frames used elsewhere, the frame is shown as
    // it is: stretched in the window, unchanged in the snapshot, and without the view items in the
    // menu.
    camera.ShowUntil(Frame(low, kRgb24), [&](const Picture& shown) {
        return Difference(shown, low.Scaled({640, 480})) < 5;
    });
    EXPECT_EQ(camera.Snapshot(), low);
    EXPECT_EQ(camera.ReadMenu().Find(kPtz), nullptr);
}

TEST_F(Panomorph, SteersTheQuarterUnderThePointerAndRemembersIt) {
    StoreQuad();
    Camera& camera = OpenWith(m_room);
    const Picture before = Shown(camera);
    EXPECT_EQ(Walls(before, 2, 2), "nesw");

    // In a window of 480 by 360 the press at (240, 200) lies in the bottom right quarter, view 4.
    // The button stays down during the wait because the view turns while it is held.
    mouse::PressAndMove(camera.Window(), {240, 200}, {300, 260});
    EXPECT_TRUE(WaitUntil([&] { return Angle(camera, "pan4") > -80; }));
    mouse::Release();
    const double tilt = Angle(camera, "tilt4");
    EXPECT_LT(tilt, -41);
    // (400, 50) is in view 2, although view 4 was dragged last: the wheel goes by the pointer. One
    // notch takes the zoom from 100 to 94.
    mouse::Wheel(camera.Window(), {400, 50}, 1);
    EXPECT_EQ(Angle(camera, "zoom2"), 94);

    const Picture steered = Shown(camera);
    for (int view = 1; view <= 4; ++view) {
        // Views 2 and 4 were steered and must have changed; 1 and 3 must be identical to the last
        // pixel.
        EXPECT_EQ(Quarter(steered, view) == Quarter(before, view), view % 2 == 1) << view;
    }
    Restart();
    EXPECT_EQ(Stored().Text("zoom2"), "10094.000000");
    EXPECT_EQ(Stored().Number("IsIMV1Len"), 1);

    // A camera that gets no frame has nothing to say against what is stored.
    const auto saved = Stored().Keys();
    Open({.kind = FE_CAM_IMV1}).Close();
    EXPECT_EQ(Stored().Keys(), saved);

    const Camera& again = OpenWith(m_room);
    // Stored angles are read back as whole numbers. A tilt of -42.3 would be stored as 9957.7,
    // read as 9957 and become -43, which is the floor and not -42.
    EXPECT_EQ(Angle(again, "tilt4"), std::floor(tilt));
    EXPECT_TRUE(LooksLike(Shown(again), steered, 6));
    FEViewList list{};
    again.Command(FE_CMD_GET_FE_INFO, 0, &list);
    EXPECT_EQ(list.nCount, 1);
    EXPECT_STREQ(list.szNames[0], "IMV1 View");
}

TEST_F(Panomorph, DragsMoveTheViewOnlyWhileTheButtonIsHeld) {
    Stored().Set("zoom", 10100);
    const Camera& camera = OpenWith(m_room);
    camera.ReadMenu();
    // With no button held, a moving pointer must leave the zoom at 100, even after the menu has
    // been open.
    mouse::MoveTo(camera.Window(), {240, 340});
    PumpFor(Duration(200));
    EXPECT_EQ(Angle(camera, "zoom"), 100);

    m_fisheye->SetCallBack(nullptr);
    // Messages and timer ticks are sent by hand, so the steps can be counted. One tick with the
    // right button held 40 pixels below the press adds 1 to the zoom; the tick after the release
    // adds nothing.
    SendMessageW(camera.Window(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 100));
    SendMessageW(camera.Window(), WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(100, 140));
    SendMessageW(camera.Window(), WM_TIMER, 1, 0);
    SendMessageW(camera.Window(), WM_RBUTTONUP, 0, MAKELPARAM(100, 140));
    SendMessageW(camera.Window(), WM_TIMER, 1, 0);
    EXPECT_EQ(Angle(camera, "zoom"), 101);

    SendMessageW(camera.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    SendMessageW(camera.Window(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(110, 120));
    SendMessageW(camera.Window(), WM_TIMER, 1, 0);
    // Another window takes the mouse capture while the left button is still down, which must end
    // the drag. The one tick before it moves 0.03 degrees per pixel: 10 pixels give 0.3 of pan and
    // 20 give 0.6 of tilt. A second step would double both.
    SetCapture(m_window.Handle());
    SendMessageW(camera.Window(), WM_TIMER, 1, 0);
    ReleaseCapture();
    EXPECT_NEAR(Angle(camera, "pan"), 0.3, 0.001);
    EXPECT_NEAR(Angle(camera, "tilt"), -40.4 - 0.6, 0.001);
}

TEST_F(Panomorph, AutoPanSwingsOnAWallAndRestsInAPauseAndThePanorama) {
    Stored().Set("currentCameraPosition", 0);
    Stored().Set("zoom", 10178);
    const Camera& camera = OpenWith(m_room);
    const auto panAfter = [&](int ticks) {
        while (ticks--) SendMessageW(camera.Window(), WM_TIMER, 1, 0);
        return Angle(camera, "pan");
    };
    SendMessageW(camera.Window(), WM_COMMAND, kAutoPan, 0);
    // Pan reaches 1 after five ticks and is back at 0.5 after two more, so it turns round at a
    // limit instead of circling.
    EXPECT_EQ(panAfter(5), 1);
    EXPECT_EQ(panAfter(2), 0.5);
    camera.Command(FE_CMD_PAUSE, 1);
    EXPECT_EQ(panAfter(2), 0.5);
    EXPECT_TRUE(camera.ReadMenu().IsGreyed(kAutoPan));
    camera.Command(FE_CMD_PAUSE, 0);
    camera.SetMode(FE_VIEW_IMV1_PERI);
    EXPECT_EQ(panAfter(2), 0.5);
    // In the panorama the item is greyed but keeps its tick: panning rests and is not switched
    // off.
    const MenuItems menu = camera.ReadMenu();
    EXPECT_TRUE(menu.IsGreyed(kAutoPan) && menu.IsTicked(kAutoPan));
}

TEST_F(Panomorph, ReportsOnlyTheUsersChoicesAndMayBeClosedForThem) {
    Camera& camera = OpenWith(m_room, 3);
    camera.ChooseFromMenu(kPeri);
    camera.ChooseFromMenu(RecordingCallback::kHostItem);
    EXPECT_NE(camera.ReadMenu().Find(kSettings), nullptr);
    camera.SetMode(FE_VIEW_IMV1_QUAD);
    const MenuItems menu = camera.ReadMenu();
    EXPECT_TRUE(menu.IsTicked(kQuad));
    EXPECT_EQ(menu.Find(kSettings), nullptr);
    // The switch to the quad view came from SetMode, so the one change reported is the panorama
    // that the user chose.
    EXPECT_EQ(m_callback.ModeChanges(), (std::vector<Notice>{{3, FE_VIEW_IMV1_PERI}}));
    EXPECT_EQ(m_callback.MenuCommands(), (std::vector<Notice>{{3, RecordingCallback::kHostItem}}));

    HMENU hostMenu = CreatePopupMenu();
    camera.Command(FE_CMD_SET_HOST_MENU, 0, &hostMenu);
    EXPECT_TRUE(MenuItems::Of(hostMenu).IsTicked(kQuad));
    DestroyMenu(hostMenu);

    // The host closes the camera from inside the notification, while the menu command is still
    // being handled.
    m_callback.onModeChange = [&](Notice) { camera.Close(); };
    camera.ChooseFromMenu(kPtz);
    EXPECT_FALSE(IsWindow(camera.Window()));

    // A view that the host chose before the first frame overrules the stored one.
    const Camera& again = Open({.number = 3, .kind = FE_CAM_IMV1, .place = kPlace});
    again.SetMode(FE_VIEW_IMV1_PERI);
    again.Push(m_room);
    EXPECT_EQ(Walls(Shown(again), 3, 2), "wneesw");
}

TEST_F(Panomorph, KeepsToTheFrameRateThatTheUserSets) {
    Stored(1).Set("Local_FPS", 0);
    const Camera& camera = OpenWith(m_room);
    const Camera& other = OpenWith(m_room, 1, {500, 0, 980, 360});
    const auto setRate = [&](const Camera& of, const wchar_t* shown, const wchar_t* rate) {
        AsUser([&] {
            of.ChooseFromMenu(kSettings);
            const Dialog dialog = Dialog::AwaitWithControl(kRateField);
            EXPECT_EQ(dialog.Text(kRateField), shown);
            dialog.SetText(kRateField, rate);
            dialog.Close(IDOK);
        });
    };
    // A stored rate of 0 shows as 30 in the dialog, while camera 0, with nothing stored, shows 15.
    setRate(other, L"30", L"20");
    EXPECT_EQ(Stored(1).Number("Local_FPS"), 20);
    setRate(camera, L"15", L"1");
    // A rate set through camera 0 goes to the global section, and its own entry becomes -1.
    EXPECT_EQ(Stored().Number("Local_FPS"), -1);
    EXPECT_EQ(Section(SettingsFolder() / "Fisheye.ini", "Global Pars").Number("Global_FPS"), 1);

    camera.ShowUntil(Frame(kFrameSize, kRed), [](const Picture& shown) { return shown.Share(kRed) > 0.5; });
    const DWORD start = GetTickCount();
    // The global rate of 1 now holds for the other camera too. Two new colours in turn need at
    // least a second; at 20 frames a second they would take about a tenth.
    for (const Color color : {kGreen, kBlue}) other.ShowUntil(Frame(kFrameSize, color), IsMostly(color));
    EXPECT_GE(GetTickCount() - start, 1000u);
}

TEST_F(Panomorph, MarksTheFramesOfALensThatItDoesNotKnow) {
    constexpr Color kGrey = Rgb(90, 90, 90);
    Stored().Set("pan", 10040);
    // Frame and window have the same size, so positions in the picture are those in the frame.
    Camera& camera = OpenWith(Frame({640, 480}, kGrey, kRgb24), 0, {0, 0, 640, 480});
    Picture marked = Shown(camera);
    marked.Save("sign");
    const Rect sign = {224, 111, 416, 367};
    EXPECT_LT(marked.Crop(sign).Share(kGrey, 0), 0.8);
    EXPECT_EQ(camera.ReadMenu().Find(kPtz), nullptr);

    // A smaller frame gets the middle of the sign.
    const Picture middle = marked.Crop({220, 140, 420, 340});
    // Frames are pushed again until one is taken. The expected part is 200 by 200 around (320,
    // 240), the middle of the large frame.
    EXPECT_TRUE(WaitUntil([&] {
        camera.Push(Frame({200, 200}, kGrey, kRgb24));
        return camera.Snapshot() == middle;
    }));
    // Once the sign is painted over, the rest must be pure grey, so nothing was drawn outside it.
    marked.Fill(sign, kGrey);
    EXPECT_EQ(marked.Share(kGrey, 0), 1);

    camera.Close();
    EXPECT_EQ(Stored().Number("IsIMV1Len"), 0);
    EXPECT_EQ(Stored().Number("pan"), 10040);
}

TEST_F(Panomorph, DrawsIntoAPaneAndIsSteeredFromIt) {
    StoreQuad();
    const Frame frame(Room(), kRgb24BottomUp);
    const Camera& camera = OpenWith(frame);
    // The pane below is 401 wide and 250 high, so this is the camera's picture at the pane's size.
    const Picture expected = Shown(camera).Scaled({401, 250});

    Pane largerThanTheDesktop(camera, 0, m_window.Handle(), {0, 400, 2000, 1500});
    const Pane pane(camera, 0, m_window.Handle(), {500, 0, 901, 250});
    const Picture before =
        WaitForScreen(pane.Window(), [&](const Picture& shown) { return Difference(shown, expected) < 10; });
    before.Save("pane");
    largerThanTheDesktop.Remove();

    mouse::Wheel(pane.Window(), {380, 30}, 1);
    EXPECT_EQ(Angle(camera, "zoom2"), 94);
    // (150, 140) lies in view 3 of the pane. Its pan starts at 180, so an absolute value below 160
    // means a turn of more than 20 degrees either way. The drag is level, so the tilt must stay at
    // -40.
    mouse::PressAndMove(pane.Window(), {150, 140}, {110, 140});
    EXPECT_TRUE(WaitUntil([&] { return std::abs(Angle(camera, "pan3")) < 160; }));
    mouse::Release();
    EXPECT_EQ(Angle(camera, "tilt3"), -40);
    WaitForScreen(pane.Window(), [&](const Picture& shown) {
        return Difference(shown, camera.Snapshot().Scaled(expected.Extent())) < 10 &&
               Difference(Quarter(shown, 3), Quarter(before, 3)) > 1;
    });
}

TEST_F(Panomorph, TakesOverWhatTheUserArrangesInTheSettingsDialog) {
    const Frame frame(Room().Scaled({1024, 576}));
    const Camera& camera = OpenWith(frame);
    const Feeder feeder(
        [&](int) { m_fisheye->PushSettingFrame(0, frame.Data(), 1024, 576, FE_FMT_YUV, FALSE, 1); });
    AsUserDuring([&] { m_fisheye->ShowSettingDialog(0, 2); },
                 [&] {
                     constexpr int kView = 1065;
                     const Dialog dialog = Dialog::AwaitWithControl(kView);
                     // The wheel must not turn before the dialog shows the room, so wait until the
                     // north wall covers a twentieth of the view.
                     WaitForScreen(dialog.Control(kView), [](const Picture& shown) {
                         return FindSurface(shown.Scaled({60, 40}), Surface::North).share > 0.05;
                     });
                     mouse::Wheel(dialog.Control(kView), {200, 200}, 5);
                     dialog.Screenshot().Save("dialog");
                     PostMessageW(dialog.Window(), WM_CLOSE, 0, 0);
                     EXPECT_TRUE(WaitUntil([&] { return !dialog.IsOpen(); }));
                 });
    // The dialog was closed with WM_CLOSE and not confirmed, yet the camera has the new zoom.
    EXPECT_EQ(Angle(camera, "zoom"), 150);
}

TEST_F(Panomorph, SurvivesFramesOfChangingSizeWhileItIsMovedAndClosed) {
    Stored().Set("Local_FPS", 1000);
    // The middle frame is too low for views, so the camera keeps changing between views and the
    // plain picture.
    const Frame frames[] = {m_room, Frame({320, 240}, kRed), Frame(Room().Scaled({640, 480}))};
    const Feeder feeder(
        [&](int count) {
            const Frame& frame = frames[count % 3];
            m_fisheye->VideoInput(0, frame.Data(), frame.size.width, frame.size.height, FE_FMT_YUV, FALSE);
        },
        Duration(2));
    EXPECT_TRUE(LeaksNothing(2, [&] {
        Camera camera(*m_fisheye, m_names, m_window.Handle(), {.kind = FE_CAM_IMV1, .place = kPlace});
        for (const int side : {200, 0, 500, 2}) {
            camera.Move({0, 0, side, side});
            camera.SetMode(side ? FE_VIEW_IMV1_QUAD : FE_VIEW_IMV1_PERI);
            // Three more frames bring one of each size while the window has this size, including
            // none at all.
            EXPECT_TRUE(feeder.WaitForMore(3));
            camera.Snapshot();
        }
        // Closes on another thread while the feeder, which outlives the camera, goes on sending
        // frames.
        const Worker closer([&] { camera.Close(); });
    }));
}

}  // namespace
}  // namespace harness
