// The context menu and the menus that a host hands over.
#include "dll/harness/harness.h"

namespace harness {
namespace {

constexpr UINT kQuad = 32811, k360 = 32812, k180 = 32813, kSingle = 32826, kHighSpeed = 32827,
               kShowSource = 32830, kPanomorphPtz = 32834, kZoomIn = 32845, kCeiling = 32853, kWall = 32854,
               kWideScreen = 32858, kGuardTour = 32865, kDisablePip = 32867;

constexpr Rect kPlace{0, 0, 480, 360};

class Menu : public DllTest {
protected:
    const Frame m_room{RoomPicture()};
};

class MenuOnPath : public Menu, public testing::WithParamInterface<Path> {};
INSTANTIATE_TEST_SUITE_P(, MenuOnPath, testing::ValuesIn(kPaths), testing::PrintToStringParamName());

TEST_P(MenuOnPath, ItsCommandsChangeThePictureAndItsItemsFollow) {
    Camera& camera = Open({.number = 3, .place = kPlace, .path = GetParam()});
    camera.Show(m_room);
    MenuItems items = camera.ReadMenu();
    EXPECT_TRUE(items.IsTicked(kQuad) && items.IsTicked(kCeiling) && items.IsGreyed(kDisablePip));
    EXPECT_FALSE(items.IsTicked(kHighSpeed) || items.IsGreyed(kShowSource) || items.Find(kGuardTour));

    camera.ChooseFromMenu(kShowSource);
    EXPECT_TRUE(
        LooksLike(camera.Show(m_room).Crop({240, 0, 480, 180}), RoomPicture().Scaled({240, 180}), 30));

    for (const UINT id : {kSingle, kWall, kZoomIn, kHighSpeed}) camera.ChooseFromMenu(id);
    camera.Command(FE_CMD_PAUSE, 1);
    items = camera.ReadMenu();
    for (const UINT id : {kSingle, kWall, kZoomIn, kHighSpeed, kShowSource})
        EXPECT_TRUE(items.IsTicked(id)) << id;
    EXPECT_TRUE(items.IsGreyed(kHighSpeed) && items.IsGreyed(kShowSource) && items.Find(kGuardTour));
    EXPECT_TRUE(items.Find(L"Orbilens: 180 degree"));

    camera.ChooseFromMenu(k180);
    camera.SetMode(FE_VIEW_360);
    EXPECT_EQ(m_callback.ModeChanges(), (std::vector<Notice>{{3, FE_VIEW_SINGLE}, {3, FE_VIEW_DUAL_180}}));
    EXPECT_TRUE(m_callback.MenuCommands().empty());
    EXPECT_EQ(camera.Settings().Number("CameraPos_Flag"), FE_MOUNT_WALL);

    m_callback.Clear();
    SendMessageW(camera.Window(), WM_COMMAND, kWideScreen, 0);
    ASSERT_EQ(m_callback.Events(FE_EVT_WINDOW_SIZE).size(), 1u);
    EXPECT_EQ(m_callback.Events(FE_EVT_WINDOW_SIZE)[0].As<FEWindowSize>().nHeight, 450);
}

TEST_F(Menu, TheHostGetsItsOwnItemAndItsMenuBackAsItWas) {
    Camera& camera = Open({.number = 3, .place = kPlace});
    HMENU hostMenu = nullptr;
    m_callback.onHostMenu = [&](int, HMENU& menu) { hostMenu = menu; };
    camera.ReadMenu();
    EXPECT_TRUE(m_callback.MenuCommands().empty());

    camera.ChooseFromMenu(RecordingCallback::kHostItem);
    EXPECT_TRUE(WaitUntil([&] { return m_window.Commands() == std::vector{RecordingCallback::kHostItem}; }));
    EXPECT_EQ(m_callback.MenuCommands(), (std::vector<Notice>{{3, RecordingCallback::kHostItem}}));
    EXPECT_EQ(GetMenuItemCount(hostMenu), 1);

    // A menu would hold this thread in its loop.
    m_callback.onHostMenu = [](int, HMENU& menu) { menu = nullptr; };
    mouse::RightClick(camera.Window(), {50, 50});
    EXPECT_TRUE(VisibleWindows(kMenuClass).empty());
}

TEST_F(Menu, TheHostMayCloseTheCameraAtAnyPoint) {
    Camera* camera = nullptr;
    const auto open = [&] {
        camera = &Open({.place = kPlace, .path = Path::Processor});
        camera->Show(m_room);
    };

    open();
    AsUser([&] {
        mouse::RightClick(camera->Window(), {50, 50});
        PopupMenu::Await();
        OnWindowThread([&] { camera->Close(); });
        EXPECT_TRUE(WaitUntil([] { return VisibleWindows(kMenuClass).empty(); }));
    });

    open();
    m_callback.onModeChange = [&](Notice) { camera->Close(); };
    camera->ChooseFromMenu(k360);
    EXPECT_FALSE(IsWindow(camera->Window()));

    open();
    m_callback.onEvent = [&](const Event&) { camera->Close(); };
    mouse::DoubleClick(camera->Window(), {50, 50});
    m_callback.onEvent = nullptr;
    EXPECT_FALSE(IsWindow(camera->Window()));

    open();
    m_callback.onHostMenu = [&](int, HMENU&) { camera->Close(); };
    mouse::RightClick(camera->Window(), {50, 50});
    EXPECT_FALSE(IsWindow(camera->Window()));
    EXPECT_TRUE(m_callback.MenuCommands().empty());
}

TEST_F(Menu, AMenuThatTheHostHandsOverGetsTheViewModes) {
    Camera& camera = Open({.place = kPlace});
    camera.SetMode(FE_VIEW_360);
    const struct {
        int camera;
        int pixels;
        bool ticked, fisheyeGreyed, panomorphGreyed;
    } kCases[] = {
        {0, 1228800, true, false, true}, {0, 1228799, true, true, true}, {-1, 1228800, false, false, false}};

    for (const auto& expected : kCases) {
        SCOPED_TRACE(&expected - kCases);
        HMENU menu = CreatePopupMenu();
        m_fisheye->SetInfo(expected.camera, FE_CMD_SET_HOST_MENU, expected.pixels, &menu);
        const MenuItems items = MenuItems::Of(menu);
        DestroyMenu(menu);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items.IsTicked(k360), expected.ticked);
        EXPECT_FALSE(items.IsTicked(kQuad) || items.IsTicked(kPanomorphPtz));
        EXPECT_EQ(items[0].greyed, expected.fisheyeGreyed);
        EXPECT_EQ(items[1].greyed, expected.panomorphGreyed);
    }
}

}  // namespace
}  // namespace harness
