// The frame-rate, alignment and open-file dialogs, worked as their user would.
#include "dll/harness/harness.h"

namespace harness {
namespace {

// Command ids in the camera's window. The alignment and settings items are chosen from its menu,
// while the open-file command is sent directly.
constexpr UINT kOpenFileCommand = 32804;
constexpr UINT kAlignmentItem = 32808;
constexpr UINT kSettingsItem = 32832;

// Control ids in the frame-rate dialog. The rate field also serves to recognise the dialog, even
// for a host that has the field hidden.
constexpr int kRateField = 159;
constexpr int kRateSpin = 1039;
constexpr int kApplyAllBox = 1041;
constexpr int kWideViewBox = 1063;

// Where the alignment dialog shows a point of a 1280 x 960 frame.
Point OnAlignmentPicture(int column, int row) {
    // The picture is shown at half size, 5 pixels from the left edge. The source point (600, 400)
    // is at (305, 200), and a drag from there to the place of (700, 460) covers 50 x 30 pixels on
    // the dialog but 100 x 60 in the source.
    return {5 + column / 2, row / 2};
}

class ViewerDialogs : public DllTest {
protected:
    // The actions have to close the dialog themselves, with IDOK or IDCANCEL; nothing here does it
    // for them.
    void InRateDialog(const Camera& camera, const std::function<void(const Dialog&)>& actions) {
        AsUser([&] {
            camera.ChooseFromMenu(kSettingsItem);
            actions(Dialog::AwaitWithControl(kRateField));
        });
    }

    // Offers a frame of another colour as soon as the last one shows, and counts those that show.
    static int FramesShownIn(const Camera& camera, Duration span) {
        const Color colours[] = {kGreen, kBlue};
        const Frame frames[] = {Frame(kSourceSize, kGreen), Frame(kSourceSize, kBlue)};
        const auto end = std::chrono::steady_clock::now() + span;
        int shown = 0;
        // The time is checked only before a frame is offered, so one that is offered just before
        // the end still counts. At one frame per second and a span of 1.5 s, frames may show at 0,
        // 1 and 2 s, which makes three; the callers allow a fourth.
        for (; std::chrono::steady_clock::now() < end; ++shown) {
            camera.ShowUntil(frames[shown % 2], IsMostly(colours[shown % 2]));
        }
        return shown;
    }
};

// The rate is first given to one camera alone and then to all. The second camera never has a
// dialog of its own, so its slower pace at the end can only come from the shared setting.
TEST_F(ViewerDialogs, TheChosenRatePacesOneCameraOrAll) {
    const Camera& first = Open({.place = {0, 0, 400, 300}, .path = Path::Processor});
    const Camera& second = Open({.number = 1, .place = {400, 0, 800, 300}, .path = Path::Processor});
    const Frame room(RoomPicture());
    first.Show(room);
    second.Show(room);

    InRateDialog(first, [](const Dialog& dialog) {
        EXPECT_EQ(dialog.Text(kRateField), L"30");
        EXPECT_TRUE(dialog.IsChecked(kApplyAllBox));
        dialog.Screenshot().Save("frame-rate");
        dialog.SetText(kRateField, L"1");
        // The box starts out ticked, so this click clears it and the rate of 1 goes to this camera
        // only. The wide-view box is stored for all cameras nevertheless.
        dialog.Click(kApplyAllBox);
        dialog.Click(kWideViewBox);
        dialog.Close(IDOK);
    });
    EXPECT_EQ(first.Settings().Number("Local_FPS"), 1);
    EXPECT_EQ(m_names.GlobalSection().Number("Global_FPS"), std::nullopt);
    EXPECT_EQ(m_names.GlobalSection().Number("Global_Wall_180_View"), 1);
    // A slow machine only shows fewer. Confirming sets the viewer up anew, which lets one more through.
    EXPECT_LE(FramesShownIn(first, Duration(1500)), 4);

    InRateDialog(first, [](const Dialog& dialog) {
        EXPECT_EQ(dialog.Text(kRateField), L"1");
        // The box was left clear by the first visit, and this click ticks it. The rate then moves
        // to the global section, and the camera's own entry becomes -1.
        dialog.Click(kApplyAllBox);
        dialog.Close(IDOK);
    });
    EXPECT_EQ(first.Settings().Number("Local_FPS"), -1);
    EXPECT_EQ(m_names.GlobalSection().Number("Global_FPS"), 1);
    first.Push(room);
    EXPECT_LE(FramesShownIn(second, Duration(1500)), 4);
}

TEST_F(ViewerDialogs, TheRateStaysInItsRangeAndCancelChangesNothing) {
    const Camera& camera = Open({.path = Path::Processor});
    camera.Show(Frame(RoomPicture()));

    InRateDialog(camera, [](const Dialog& dialog) {
        // The id that Windows gives to the text of a message box.
        constexpr int kBoxText = 0xFFFF;
        const std::wstring cases[][3] = {{L"45", L"Exceeded the maximum FPS allowed.", L"30"},
                                         {L"0", L"The minimum FPS is 1.", L"1"}};
        for (const auto& [typed, complaint, corrected] : cases) {
            // The field's change does not return until the box is answered.
            const Worker typist([&] { dialog.SetText(kRateField, typed); });
            const Dialog box = Dialog::AwaitWithControl(kBoxText);
            EXPECT_EQ(box.Text(kBoxText), complaint);
            box.Close(IDOK);
            // The field is corrected only after the box has been answered, and on another thread,
            // so the new text has to be waited for.
            EXPECT_TRUE(WaitUntil([&] { return dialog.Text(kRateField) == corrected; }));
        }

        const HWND spin = dialog.Control(kRateSpin);
        // The lower half of the spin control counts down and the upper half up. The last case left
        // the field at 1, so the click near the bottom must change nothing, while the one near the
        // top must.
        const int bottom = ScreenArea(spin).Extent().height - 3;
        mouse::Click(spin, {5, bottom});
        EXPECT_EQ(dialog.Text(kRateField), L"1");
        mouse::Click(spin, {5, 3});
        EXPECT_NE(dialog.Text(kRateField), L"1");
        dialog.Close(IDCANCEL);
    });
    // Neither the corrected values nor the clicks on the spin control may reach the file once the
    // dialog is cancelled.
    EXPECT_EQ(camera.Settings().Number("Local_FPS"), std::nullopt);
    EXPECT_EQ(m_names.GlobalSection().Number("Global_FPS"), std::nullopt);
}

TEST_F(ViewerDialogs, APlaybackHostGetsNoRateAndIsMovedToTheGraphicsCard) {
    // The name is changed before Restart, so that the camera is opened under the new one.
    m_names.identifier = "Wimbo";
    Restart();
    const Camera& camera = Open({.path = Path::Processor});
    const Frame room(RoomPicture());
    camera.Show(room);

    InRateDialog(camera, [](const Dialog& dialog) {
        EXPECT_FALSE(IsWindowVisible(dialog.Control(kRateField)));
        dialog.Close(IDOK);
    });
    // The move to the card shows only in a trace. Frames are pushed and messages handled in turn
    // until it appears, since the viewer needs both to draw.
    EXPECT_TRUE(WaitUntil([&] {
        camera.Push(room);
        PumpFor(Duration(100));
        return m_traces.Count("FEGPU FPS Quad") > 0;
    }));
    EXPECT_EQ(camera.Settings().Number("Local_HardWare_SpeedUp"), 1);
}

// The hardware boxes are hidden, so confirming keeps a camera's choice; one that no longer fits on the
// processor goes to the card all the same.
TEST_F(ViewerDialogs, ACameraThatNoLongerFitsGoesToTheCardAndKeepsItsChoice) {
    m_names.GlobalSection().Set("Global_HardWare_SpeedUp", 0);
    const Camera& camera = Open({.path = Path::Processor});
    const Frame room(RoomPicture());
    camera.Show(room);
    InRateDialog(camera, [](const Dialog& dialog) {
        // Enough to pass the processor's limit beside the card on either kind of Windows.
        constexpr size_t kChunk = 16 << 20;
        BOOL wow64 = FALSE;
        // A 32-bit process on 32-bit Windows has less address space, so it gets 90 chunks, or 1440
        // MB. Under WOW64 and in 64-bit builds it is 150 chunks, or 2400 MB.
        const size_t chunks =
            sizeof(void*) == 4 && !(IsWow64Process(GetCurrentProcess(), &wow64) && wow64) ? 90 : 150;
        std::vector<void*> reserved;
        // Reserving takes address space but no memory. A refused reservation adds a null pointer,
        // so the loop ends after 90 or 150 tries even if the space runs out earlier.
        while (reserved.size() < chunks)
            reserved.push_back(VirtualAlloc(nullptr, kChunk, MEM_RESERVE, PAGE_NOACCESS));
        dialog.Close(IDOK);
        // The space must stay taken until the dialog has closed, because the viewer decides on its
        // path while the choice is being confirmed.
        EXPECT_TRUE(WaitUntil([&] { return !dialog.IsOpen(); }));
        for (void* chunk : reserved) VirtualFree(chunk, 0, MEM_RELEASE);
    });
    EXPECT_TRUE(WaitUntil([&] {
        camera.Push(room);
        PumpFor(Duration(100));
        return m_traces.Count("FEGPU FPS Quad") > 0;
    }));
    // The picture is drawn by the card by now, but the stored choice is still the processor.
    EXPECT_EQ(camera.Settings().Number("Local_HardWare_SpeedUp"), 0);
    EXPECT_EQ(m_names.GlobalSection().Number("Global_IsD3DXCPUDeFE"), 0);
    EXPECT_EQ(m_traces.Count("Zorim__NeedReAllocatedMem"), 0);
}

TEST_F(ViewerDialogs, ADraggedCircleReachesTheViewTheHostAndTheFile) {
    const FELensCircle before = LensCircle(kSourceSize);
    const Frame coded(CodedPicture());
    for (const Path path : kPaths) {
        SCOPED_TRACE(path);
        // Lives until the end of this pass, so on the processor path the dialog is opened and used
        // while the brand is in force.
        std::optional<RightToLeftBrand> brand;
        if (path == Path::Processor) brand.emplace();
        Camera& camera = Open({.path = path});
        // The colours of the coded picture tell which source point is seen at a place in the view.
        // The same place is read again after the drag to measure how far the picture has moved.
        const auto pointBefore = SourcePointAt(camera.Show(coded), {160, 120});
        m_callback.Clear();
        // The host hears of the circle before the file does.
        std::optional<int> savedWhenReported;
        // The handler refers to variables of this pass, so it is taken off again below, before
        // they go out of scope. It reads the file at the moment the event arrives.
        m_callback.onEvent = [&](const Event& event) {
            if (event.code == FE_EVT_FE_PARAMS) savedWhenReported = camera.Settings().Number("1M_v");
        };
        {
            const Feeder feeder(camera, {coded});
            AsUser([&] {
                camera.ChooseFromMenu(kAlignmentItem);
                const Dialog dialog = Dialog::Await(L"Fisheye Alignment");
                const Picture shown = dialog.Screenshot();
                shown.Save(path == Path::Processor ? "right-to-left" : "alignment");
                // The dialog must show the source point (200, 100) at (105, 50). A mirrored
                // picture would give a column near 1080, and one upside down a row near 860.
                const auto corner = SourcePointAt(shown, OnAlignmentPicture(200, 100));
                ASSERT_TRUE(corner);
                EXPECT_NEAR(corner->x, 200, 20) << "mirrored";
                EXPECT_NEAR(corner->y, 100, 20) << "upside down";

                mouse::Drag(dialog.Window(), OnAlignmentPicture(600, 400), OnAlignmentPicture(700, 460));
                dialog.Close(IDOK);
            });
        }
        m_callback.onEvent = nullptr;
        const auto events = m_callback.Events(FE_EVT_FE_PARAMS);
        ASSERT_EQ(events.size(), 1u);
        const auto record = events[0].As<FEParams>();
        // The size of the record as the host receives it, so a change to the layout of FEParams
        // would be noticed here.
        EXPECT_EQ(events[0].size, 148);
        EXPECT_NE(savedWhenReported, record.circle1M.v);
        EXPECT_EQ(record.nW, kSourceSize.width);
        // In these records v is the column and u the row of the centre, so the drag of 100 x 60
        // source pixels adds 100 to v and 60 to u.
        EXPECT_EQ(record.circle1M.v, before.v + 100);
        EXPECT_EQ(record.genericU, before.u + 60);

        const auto pointAfter = SourcePointAt(camera.Show(coded), {160, 120});
        ASSERT_TRUE(pointBefore && pointAfter);
        EXPECT_NEAR(pointAfter->x - pointBefore->x, 100, 20);
        EXPECT_NEAR(pointAfter->y - pointBefore->y, 60, 20);
        camera.Close();
        EXPECT_EQ(camera.Settings().Number("1M_v"), before.v + 100);
        EXPECT_EQ(camera.Settings().Number("1M_u"), before.u + 60);
    }
}

TEST_F(ViewerDialogs, ACircleFittedInASmallerStreamIsSavedForThatStream) {
    constexpr Size kMainStream = {2560, 1920};
    const FELensCircle main = LensCircle(kMainStream);
    Camera& camera = Open({.path = Path::Processor, .source = kMainStream});
    // A frame of the main stream comes first, then the smaller one, which has half its width and
    // height. The circle known from the main stream therefore has to be halved before the drag is
    // added.
    camera.Push(Frame(kMainStream, kRed));
    const Frame coded(CodedPicture());
    camera.Show(coded);
    m_callback.Clear();
    {
        const Feeder feeder(camera, {coded});
        AsUser([&] {
            camera.ChooseFromMenu(kAlignmentItem);
            const Dialog dialog = Dialog::Await(L"Fisheye Alignment");
            mouse::Drag(dialog.Window(), OnAlignmentPicture(600, 400), OnAlignmentPicture(700, 460));
            dialog.Close(IDOK);
        });
    }
    const auto events = m_callback.Events(FE_EVT_FE_PARAMS);
    ASSERT_EQ(events.size(), 1u);
    const auto record = events[0].As<FEParams>();
    EXPECT_EQ(record.nW, kSourceSize.width);
    EXPECT_EQ(record.circle1M.v, main.v / 2 + 100);

    camera.Close();
    EXPECT_EQ(camera.Settings().Number("LastSettingnW"), kSourceSize.width);
    EXPECT_EQ(camera.Settings().Number("1M_v"), main.v / 2 + 100);
    EXPECT_EQ(camera.Settings().Number("1M_u"), main.u / 2 + 60);
    // The entries for the large stream keep the circle they had. Only those for the stream that
    // the dialog showed take the drag.
    EXPECT_EQ(camera.Settings().Number("5M_v"), main.v);
    EXPECT_EQ(camera.Settings().Number("5M_u"), main.u);
}

TEST_F(ViewerDialogs, ClosingTheCameraCancelsItsDialog) {
    for (const UINT item : {kAlignmentItem, kSettingsItem}) {
        Camera& camera = Open({.path = Path::Processor});
        camera.Show(Frame(RoomPicture()));
        m_callback.Clear();
        AsUser([&] {
            camera.ChooseFromMenu(item);
            // Both dialogs have a Cancel button, so its id finds either of them.
            const Dialog dialog = Dialog::AwaitWithControl(IDCANCEL);
            // In the alignment dialog this moves the circle without confirming it. The closing
            // camera must drop that change, so no event may follow.
            mouse::Drag(dialog.Window(), {100, 12}, {120, 14});
            OnWindowThread([&] { camera.Close(); });
            EXPECT_TRUE(WaitUntil([&] { return !dialog.IsOpen(); }));
        });
        // A modal dialog disables its owner while it is open, and the host's window has to be
        // usable again when the dialog is ended from outside.
        EXPECT_TRUE(IsWindowEnabled(m_window.Handle()));
        EXPECT_TRUE(m_callback.Events(FE_EVT_FE_PARAMS).empty());
        EXPECT_EQ(camera.Settings().Number("Local_FPS"), std::nullopt);
    }
}

TEST_F(ViewerDialogs, ThePictureGoesOnAfterTheOpenFileDialog) {
    const Camera& camera = Open({.path = Path::Processor});
    camera.Show(Frame(RoomPicture()));
    // The command does not return until the dialog closes, so another function cancels it
    // meanwhile.
    AsUserDuring([&] { SendMessageW(camera.Window(), WM_COMMAND, kOpenFileCommand, 0); },
                 [] { Dialog::AwaitWithControl(IDCANCEL).Close(IDCANCEL); });
    EXPECT_EQ(ScreenArea(camera.Window()).Extent(), (Size{875, 675}));
    camera.ShowUntil(Frame(kSourceSize, kGreen), IsMostly(kGreen));
}

}  // namespace
}  // namespace harness
