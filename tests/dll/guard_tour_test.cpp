// Guard tours, arranged in their dialog and watched on the screen.
#include <windows.h>

#include <commctrl.h>

#include "dll/harness/harness.h"

namespace harness {
namespace {

constexpr int kGuardTourItem = 32865;
constexpr int kAlignmentItem = 32808;
constexpr wchar_t kCaption[] = L"Guard Tour Setting";
constexpr Size kView{320, 240};

enum Control {
    kAdd = 1036,
    kName = 1040,
    kDwell = 1041,
    kPreview = 1042,
    kDelete = 1043,
    kApply = 1044,
    kDemo = 1045,
    kDeleteItem = 1046,
    kEnable = 1063,
    kPresets = 1071,
    kList = 1072,
    kOrder = 1073,
    kOrderArrows = 1074,
};

using Texts = std::vector<std::wstring>;

// The rows of the tour as "name dwell".
Texts Rows(const Dialog& dialog) {
    const HWND list = dialog.Control(kList);
    Texts rows(ListView_GetItemCount(list));
    for (int i = 0; std::wstring & row : rows) {
        wchar_t name[64] = {};
        wchar_t dwell[64] = {};
        ListView_GetItemText(list, i, 0, name, 64);
        ListView_GetItemText(list, i++, 1, dwell, 64);
        row = std::wstring(name) + L' ' + dwell;
    }
    return rows;
}

void ClickRow(const Dialog& dialog, int row) {
    RECT area{.left = LVIR_LABEL};
    SendMessageW(dialog.Control(kList), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&area));
    mouse::Click(dialog.Control(kList), {area.left + 5, (area.top + area.bottom) / 2});
}

enum class Arrow { Up, Down };
void ClickArrow(const Dialog& dialog, Arrow arrow) {
    const Size size = ScreenArea(dialog.Control(kOrderArrows)).Extent();
    mouse::Click(dialog.Control(kOrderArrows), {size.width / 2, arrow == Arrow::Up ? 3 : size.height - 4});
}

void Add(const Dialog& dialog, const std::wstring& name, const std::wstring& dwell) {
    dialog.SetText(kName, name);
    dialog.SetText(kDwell, dwell);
    dialog.Click(kAdd);
}

constexpr int kMessageText = 0xFFFF;

// Returns the text of the message box.
std::wstring Answer(int button) {
    const Dialog box = Dialog::AwaitWithControl(kMessageText);
    const std::wstring text = box.Text(kMessageText);
    box.Close(button);
    return text;
}

class GuardTourTest : public DllTest {
protected:
    GuardTourTest() { m_names.suffix = "_A"; }

    Section Tour() const { return m_names.GuardTourSection(0); }

    void StoreTour(const std::vector<TourPreset>& presets, Size source = kSourceSize) const {
        harness::StoreTour(Tour(), presets, source);
    }

    Camera& OpenSingleView(int mount = FE_MOUNT_CEILING) {
        m_model.mount = mount;
        Camera& camera = Open({.place = Rect::Of(kView), .mount = mount, .mode = FE_VIEW_SINGLE});
        camera.Push(m_frame);
        return camera;
    }

    static Dialog OpenDialog(const Camera& camera) {
        camera.ChooseFromMenu(kGuardTourItem);
        return Dialog::Await(kCaption);
    }

    PictureTest Shows(Aim aim) const {
        return [wanted = WithoutButtons(m_model.Perspective(aim, kView))](const Picture& picture) {
            return Difference(WithoutButtons(picture), wanted) < 5;
        };
    }

    // Longer than it takes a tour of one-second entries to move on.
    void ExpectStandstill(const Camera& camera) const {
        const Picture before = camera.Show(m_frame);
        EXPECT_FALSE(
            WaitUntil([&] { return Difference(Capture(camera.Window()), before) > 5; }, Duration(2500)));
    }

    GraphicsModel m_model{.source = WavePicture(kSourceSize), .circle = LensCircle(kSourceSize)};
    const Frame m_frame{m_model.source};
};

TEST_F(GuardTourTest, PresetsAreAddedOrderedDeletedAndSaved) {
    const Camera& camera = OpenSingleView();
    AsUser([&] {
        const Dialog dialog = OpenDialog(camera);
        EXPECT_EQ(dialog.Choices(kPresets), Texts{L"Home"});
        EXPECT_EQ(dialog.Text(kDwell), L"10");
        EXPECT_FALSE(dialog.IsEnabled(kDelete));

        for (const auto& [name, dwell] :
             {std::pair{L"A", L"3"}, {L"B", L"4"}, {L"C", L"99999"}, {L"D", L"6"}}) {
            Add(dialog, name, dwell);
            if (name != std::wstring(L"B")) dialog.Click(kApply);
        }
        EXPECT_EQ(Tour().Number("GTP_A_1MGPU_PTZZoom"), 0);
        EXPECT_EQ(Tour().Number("GTP_PresetCount"), std::nullopt);
        dialog.SetText(kDwell, L"7");
        dialog.Click(kApply);
        EXPECT_EQ(Rows(dialog), (Texts{L"A 3", L"C 65535", L"D 7"}));

        ClickArrow(dialog, Arrow::Up);
        EXPECT_EQ(Rows(dialog), (Texts{L"A 3", L"D 7", L"C 65535"}));
        ClickRow(dialog, 0);
        for (int click = 0; click < 3; ++click) ClickArrow(dialog, Arrow::Down);
        EXPECT_EQ(Rows(dialog), (Texts{L"D 7", L"C 65535", L"A 3"}));
        dialog.Screenshot().Save("dialog");

        // B is not in the tour, and D is.
        dialog.Select(kPresets, 2);
        dialog.Click(kDelete);
        EXPECT_EQ(dialog.Choices(kOrder), (Texts{L"1", L"2", L"3"}));
        dialog.Select(kPresets, 3);
        EXPECT_EQ(dialog.Text(kName) + L' ' + dialog.Text(kDwell), L"D 7");
        dialog.Click(kDelete);
        EXPECT_EQ(dialog.Choices(kOrder), (Texts{L"1", L"2"}));

        dialog.Select(kPresets, 0);
        dialog.Click(kApply);
        ClickRow(dialog, 1);
        dialog.Click(kDeleteItem);
        dialog.Click(kEnable);
        dialog.Close(IDOK);
    });

    const std::map<std::string, std::string> expected = {
        {"GTP_Count", "2"},
        {"GTP_0_Name", "C"},
        {"GTP_0_DTime", "65535"},
        {"GTP_1_Name", "Home"},
        {"GTP_1_DTime", "10"},
        {"GTP_PresetCount", "3"},
        {"GTP_ComboId_0_Name", "Home"},
        {"GTP_ComboId_0_DTime", "10"},
        {"GTP_ComboId_1_Name", "A"},
        {"GTP_ComboId_1_DTime", "3"},
        {"GTP_ComboId_2_Name", "C"},
        {"GTP_ComboId_2_DTime", "65535"},
        {"GTP_IsEnable", "1"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(Tour().Text(key), value) << key;
    EXPECT_EQ(camera.Settings().Text("GTP_Count"), std::nullopt);

    const Dialog again = OpenDialog(camera);
    EXPECT_EQ(Rows(again), (Texts{L"C 65535", L"Home 10"}));
    EXPECT_EQ(again.Choices(kPresets), (Texts{L"Home", L"A", L"C"}));
    EXPECT_TRUE(again.IsChecked(kEnable));
}

TEST_F(GuardTourTest, APresetTakesTheViewOnlyUnderANameThatCanBeSaved) {
    const Aim door{900, -450, 200};
    const Aim desk{2000, -600, 0};
    StoreTour({{"Door", door}, {"Desk", desk}});
    Tour().Set("GTP_IsEnable", 0);
    Reinstall().Remove("Orbilens.xml");
    Start();
    const Camera& camera = OpenSingleView();
    AsUser([&] {
        const Dialog dialog = OpenDialog(camera);
        dialog.Select(kPresets, 1);
        dialog.Click(kPreview);
        camera.ShowUntil(m_frame, Shows(door));

        const auto before = Tour().Keys();
        for (const wchar_t* name : {L"", L"a=b", L"desk"}) {
            Add(dialog, name, L"5");
            EXPECT_TRUE(Answer(IDOK).starts_with(L"This name cannot be saved")) << name;
        }
        Add(dialog, L"Desk", L"5");
        Answer(IDCANCEL);
        EXPECT_EQ(dialog.Choices(kPresets), (Texts{L"Home", L"Door", L"Desk"}));
        EXPECT_EQ(Tour().Keys(), before);

        Add(dialog, L"Desk", L"5");
        Answer(IDOK);
        WaitForInputIdle();
        EXPECT_EQ(Tour().Number("GTP_Desk_1MGPU_PTZPan"), door.pan);
        EXPECT_EQ(Tour().Number("GTP_Desk_1MGPU_PTZTilt"), door.tilt);
        EXPECT_EQ(Tour().Number("GTP_Desk_1MGPU_PTZZoom"), door.zoom);

        // The close box gives a deleted preset back to the viewer.
        dialog.Select(kPresets, 0);
        dialog.Click(kPreview);
        camera.ShowUntil(m_frame, Shows({}));
        dialog.Select(kPresets, 1);
        dialog.Click(kDelete);
        SendMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
        const Dialog again = OpenDialog(camera);
        again.Select(kPresets, 1);
        again.Click(kPreview);
        camera.ShowUntil(m_frame, Shows(door));
    });
}

TEST_F(GuardTourTest, MarkersStayWithTheirPresetsWhenOneIsDeleted) {
    StoreTour({{"A", {}}, {"B", {}}, {"C", {}}});
    const Section settings = m_names.CameraSection(0);
    for (int i = 0; i < 4; ++i) settings.Set("PIPPosv90_x" + std::to_string(i), 10 + i);
    Camera& camera = OpenSingleView();
    // The first deletion is given up, the second saved, and the third still pending when the camera closes.
    for (const int button : {IDCANCEL, IDOK, 0}) {
        const Dialog dialog = OpenDialog(camera);
        dialog.Select(kPresets, 1);
        dialog.Click(kDelete);
        if (button) SendMessageW(dialog.Window(), WM_COMMAND, button, 0);
    }
    camera.Close();
    EXPECT_EQ(settings.Number("PIPPosv90_x0"), 10);
    EXPECT_EQ(settings.Number("PIPPosv90_x1"), 12);
    EXPECT_EQ(settings.Number("PIPPosv90_x2"), 13);

    // Saved while a demo runs, which the camera does not outlast.
    Camera& again = OpenSingleView();
    AsUser([&] {
        const Dialog dialog = OpenDialog(again);
        dialog.Click(kDemo);
        dialog.Select(kPresets, 1);
        dialog.Click(kDelete);
        dialog.Click(IDOK);
        Answer(IDOK);
    });
    again.Close();
    EXPECT_EQ(Tour().Text("GTP_ComboId_1_Name"), "C");
    EXPECT_EQ(settings.Number("PIPPosv90_x0"), 10);
    EXPECT_EQ(settings.Number("PIPPosv90_x1"), 13);
}

TEST_F(GuardTourTest, ATourOnAWallRunsAsADemoAndAgainAfterARestart) {
    const Aim left{-400, 200, 100};
    const Aim right{500, -300, 300};
    StoreTour({{"Left", left}, {"Right", right}});
    Tour().Set("GTP_IsEnable", 0);
    {
        const Camera& camera = OpenSingleView(FE_MOUNT_WALL);
        ExpectStandstill(camera);
        AsUser([&] {
            const Dialog dialog = OpenDialog(camera);
            dialog.Click(kEnable);
            dialog.Click(kDemo);
            EXPECT_EQ(dialog.Text(kDemo), L"Stop");
            camera.ShowUntil(m_frame, Shows(right));

            dialog.Click(IDOK);
            EXPECT_EQ(Answer(IDOK), L"Please stop the demo first.");
            dialog.Click(kDemo);
            ExpectStandstill(camera);
            dialog.Close(IDOK);
        });
    }

    Restart();
    const Camera& camera = Open({.place = Rect::Of(kView), .keepSettings = true});
    for (const Aim aim : {left, right, left}) camera.ShowUntil(m_frame, Shows(aim));

    // Another mode stops the tour where it is, and the single view starts it again.
    camera.SetMode(FE_VIEW_QUAD);
    const auto savedPan = [&] {
        int number = camera.Number();
        camera.Command(FE_CMD_WRITE_TO_INI, 0, &number);
        return camera.Settings().Number("1MGPU_PTZPan");
    };
    // A pass that is under way may still turn the view back inside the lens circle. This waits for it.
    camera.Snapshot();
    const auto stoppedAt = savedPan();
    EXPECT_FALSE(WaitUntil([&] { return savedPan() != stoppedAt; }, Duration(2500)));
    camera.SetMode(FE_VIEW_SINGLE);
    for (const Aim aim : {right, left}) camera.ShowUntil(m_frame, Shows(aim));
}

// The settings dialog takes only the main stream, and keeps its presets under that stream's keys. A smaller
// stream finds them there, also once a circle has been fitted in it.
TEST_F(GuardTourTest, ASmallerStreamTakesTheDialogsPresetsAlsoAfterAnAlignment) {
    constexpr Size kMainStream{2560, 1920};
    const Aim door{900, -450, 200}, window{2000, -300, 100};
    // Long enough to be seen on a busy machine whose graphics card is emulated.
    constexpr int kDwell = 10;
    StoreTour({{"Door", door, kDwell}, {"Window", window, kDwell}}, kMainStream);
    Camera& camera = Open({.place = Rect::Of(kView), .source = kMainStream});
    camera.Push(Frame(kMainStream, kRed));
    camera.Show(m_frame);
    {
        // The circle stays where it was, and is now the smaller stream's.
        const Feeder feeder(camera, {m_frame});
        AsUser([&] {
            camera.ChooseFromMenu(kAlignmentItem);
            const Dialog dialog = Dialog::Await(L"Fisheye Alignment");
            mouse::MoveTo(dialog.Window(), {100, 100});
            dialog.Close(IDOK);
        });
    }
    ASSERT_TRUE(WaitUntil([&] {
        int number = camera.Number();
        camera.Command(FE_CMD_WRITE_TO_INI, 0, &number);
        return camera.Settings().Number("LastSettingnW") == kSourceSize.width;
    }));

    camera.SetMode(FE_VIEW_SINGLE);
    for (const Aim aim : {door, window}) camera.ShowUntil(m_frame, Shows(aim));
}

// The processor does not draw the presets' views, so there only the picture-in-picture's marker tours.
TEST_F(GuardTourTest, OnTheProcessorTheMarkerToursAndTheViewStays) {
    StoreTour({{"A", {900, -450, 200}}, {"B", {2000, -600, 0}}});
    // In units of the 768 x 420 canvas, as (40, 32) and (120, 88) in the picture-in-picture of a 640 x 480
    // viewer.
    const Section settings = m_names.CameraSection(0);
    settings.Set("PIPPosv90_x1", 48);
    settings.Set("PIPPosv90_y1", 28);
    settings.Set("PIPPosv90_x2", 144);
    settings.Set("PIPPosv90_y2", 77);
    const auto markerAt = [](Point point) {
        return [point](const Picture& pip) {
            return pip.Crop({point.x - 7, point.y - 7, point.x + 7, point.y + 7}).Share(kRed) > 0.1;
        };
    };
    const auto withoutPip = [](Picture picture) {
        picture.Fill({480, 360, 640, 480}, kBlack);
        return WithoutButtons(picture);
    };

    const Camera& camera = Open({.path = Path::Processor, .mode = FE_VIEW_SINGLE, .pictureInPicture = true});
    const Picture before = withoutPip(camera.Show(m_frame));
    const HWND pip = PipOf(camera.Window());
    WaitForScreen(pip, markerAt({120, 88}));
    Capture(camera.Window()).Save("marker at the second preset");
    WaitForScreen(pip, markerAt({40, 32}));
    EXPECT_LT(Difference(withoutPip(camera.Show(m_frame)), before), 1);
}

TEST_F(GuardTourTest, TheDialogGoesWithItsOwnCameraOnlyEvenUnderAQuestion) {
    Camera& camera = OpenSingleView();
    const Dialog first = OpenDialog(camera);
    Open({.number = 1, .place = {0, 300, 320, 540}}).Close();
    EXPECT_TRUE(first.IsOpen());

    AsUser([&] {
        first.Click(kAdd);
        const Dialog question = Dialog::AwaitWithControl(kMessageText);
        OnWindowThread([&] { camera.Close(); });
        EXPECT_TRUE(WaitUntil([&] { return !question.IsOpen(); }));
    });
    EXPECT_FALSE(IsWindow(first.Window()));
    EXPECT_TRUE(IsWindowEnabled(m_window.Handle()));
    EXPECT_TRUE(Tour().Keys().empty());
}

}  // namespace
}  // namespace harness
