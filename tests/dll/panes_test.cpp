// Node panes: making and removing them, what they show, and the mouse in them.
#include <algorithm>
#include <array>
#include <atomic>
#include <list>
#include <map>

#include "dll/harness/harness.h"

namespace harness {
namespace {

constexpr Size kViewer = {640, 480};
constexpr Size kMainStream = {9999, 9999};
constexpr Size kNoStream = {0, 0};
constexpr int kZoomInButton = 1066, kZoomOutButton = 1067, kDragBoxButton = 1068;

// Beside and below the viewer.
constexpr Point kCorners[] = {{650, 0}, {0, 490}, {650, 490}, {0, 820}, {1270, 0}};

Rect CellOf(int group, Size size = {320, 240}) {
    const Point corner = kCorners[group];
    return {corner.x, corner.y, corner.x + size.width, corner.y + size.height};
}

// Leaves out the right edge, where the buttons are.
PictureTest Shows(const Picture& expected) {
    const Rect area = {0, 0, expected.Extent().width - 36, expected.Extent().height};
    return [=](const Picture& shown) { return Difference(shown.Crop(area), expected.Crop(area)) < 4; };
}

// The parts of the viewer's window that the groups from 1 on show.
std::vector<Rect> PartsOf(int mode, Path path) {
    const int stripTop = path == Path::Graphics ? 320 : 312;
    switch (mode) {
        case FE_VIEW_QUAD:
            return {{0, 0, 320, 240}, {320, 0, 640, 240}, {0, 240, 320, 480}, {320, 240, 640, 480}};
        case FE_VIEW_360: return {{0, 0, 320, stripTop}, {320, 0, 640, stripTop}, {0, stripTop, 640, 480}};
        case FE_VIEW_DUAL_180: return {{0, 0, 640, 240}, {0, 240, 640, 480}};
        default: return {};
    }
}

void StoreDistinctViews(const Camera& camera) {
    GraphicsModel{.source = CodedPicture(),
                  .circle = LensCircle(kSourceSize),
                  .quad = {{0, -400}, {900, -400}, {1800, -400}, {2700, -400}},
                  .single = {450, -400},
                  .aboveStrip = {{300, -300}, {2100, -300}}}
        .Store(camera.Settings());
}

class PaneTest : public DllTest {
protected:
    std::vector<Size> SizeRequests() const {
        std::vector<Size> sizes;
        for (const Event& event : m_callback.Events(FE_EVT_SET_VOX_SIZE)) {
            sizes.push_back({event.As<FEVideoSize>().nWidth, event.As<FEVideoSize>().nHeight});
        }
        return sizes;
    }
    bool LastRequestBecomes(Size size) const {
        return WaitUntil([&] { return !SizeRequests().empty() && SizeRequests().back() == size; });
    }

    const Frame m_coded{CodedPicture()};
    const Frame m_green{kSourceSize, kGreen};
    const Frame m_blue{kSourceSize, kBlue};
};

class PaneOnPathTest : public PaneTest, public testing::WithParamInterface<Path> {};
INSTANTIATE_TEST_SUITE_P(Paths, PaneOnPathTest, testing::ValuesIn(kPaths), testing::PrintToStringParamName());

TEST_P(PaneOnPathTest, EachGroupShowsItsPartOfEachMode) {
    SKIP_IN_32_BIT_IF(GetParam() == Path::Graphics);
    const Camera& camera = Open({.path = GetParam()});
    StoreDistinctViews(camera);
    std::map<int, Picture> inViewer;
    camera.Show(m_coded);
    for (const int mode : kModes) {
        camera.SetMode(mode);
        inViewer[mode] = camera.Show(m_coded);
    }

    const Pane whole(camera, 0, m_window.Handle(), CellOf(0, {600, 480}));
    whole.Resize(kViewer);
    std::list<Pane> parts;
    const Rect cells[] = {
        {0, 490, 320, 730}, {650, 490, 970, 730}, {0, 820, 320, 1000}, {1280, 490, 1600, 730}};
    for (int group = 1; group <= 4; ++group)
        parts.emplace_back(camera, group, m_window.Handle(), cells[group - 1]);
    MoveWindow(m_window.Handle(), 0, 0, 1600, 1070, TRUE);

    for (const int mode : kModes) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        camera.SetMode(mode);
        const std::vector<Rect> areas = PartsOf(mode, GetParam());
        auto pane = parts.begin();
        for (const Rect& area : areas) pane++->Resize(area.Extent());

        camera.ShowUntil(m_coded, Shows(inViewer[mode]), whole.Window());
        pane = parts.begin();
        for (const Rect& area : areas)
            camera.ShowUntil(m_coded, Shows(inViewer[mode].Crop(area)), pane++->Window());
    }
    // The viewer's own window takes no further frame.
    camera.ShowUntil(m_green, IsMostly(kGreen), whole.Window());
    EXPECT_EQ(Capture(camera.Window()).Share(kGreen), 0);
}

TEST_P(PaneOnPathTest, ComeAndGoInAnyOrderWhileFramesArrive) {
    SKIP_IN_32_BIT_IF(GetParam() == Path::Graphics);
    const Camera& camera = Open({.path = GetParam()});
    const Feeder feeder(camera, {m_green}, Duration(10));
    WaitForScreen(camera.Window(), IsMostly(kGreen));

    for (const auto& order : {std::array{0, 1, 2}, {2, 1, 0}, {1, 0, 2}}) {
        m_callback.Clear();
        std::optional<Pane> panes[3];
        for (int i = 0; i < 3; ++i) panes[i].emplace(camera, 1, m_window.Handle(), CellOf(i));
        for (const auto& pane : panes) WaitForScreen(pane->Window(), IsMostly(kGreen));
        for (const int i : order) {
            EXPECT_EQ(std::ranges::count(SizeRequests(), kNoStream), 0);
            const HWND window = panes[i]->Window();
            panes[i].reset();
            EXPECT_FALSE(IsWindow(window));
        }
        WaitForScreen(camera.Window(), IsMostly(kGreen));

        const std::vector<Size> requests = SizeRequests();
        ASSERT_GE(requests.size(), 2u);
        EXPECT_EQ(requests.front(), kMainStream);
        EXPECT_EQ(requests.back(), kNoStream);
        EXPECT_EQ(std::ranges::count(requests, kMainStream), 1);
    }
}

TEST_F(PaneTest, RequestsThatCannotBeMetChangeNothing) {
    SKIP_IN_32_BIT();
    const Camera& camera = Open();
    const HWND parent = m_window.Handle();
    const auto create = [&](int number, int group, HWND in) {
        FENodeRequest request{TRUE, group, in, parent};
        m_fisheye->SetInfo(number, FE_CMD_NODE, 0, &request);
        return request.hNode;
    };
    const HWND gone = HostWindow({0, 0, 10, 10}, parent).Handle();
    EXPECT_EQ(create(0, -1, parent), nullptr);
    EXPECT_EQ(create(0, 5, parent), nullptr);
    EXPECT_EQ(create(0, 0, nullptr), nullptr);
    EXPECT_EQ(create(0, 0, gone), nullptr);
    EXPECT_EQ(create(7, 0, parent), nullptr) << "That camera is not open";
    FENodeRequest unknown{FALSE, 0, nullptr, parent};
    camera.Command(FE_CMD_NODE, 0, &unknown);
    EXPECT_TRUE(SizeRequests().empty());
    camera.ShowUntil(m_green, IsMostly(kGreen));

    const HostWindow hidden({0, 0, 0, 0}, parent);
    ShowWindow(hidden.Handle(), SW_HIDE);
    FENodeRequest last{FALSE, 4};
    for (int i = 0; i < 128; ++i) ASSERT_NE(last.hNode = create(0, 4, hidden.Handle()), nullptr);
    const size_t windows = Descendants(hidden.Handle()).size();
    EXPECT_EQ(create(0, 4, hidden.Handle()), nullptr);
    EXPECT_EQ(Descendants(hidden.Handle()).size(), windows);
    camera.Command(FE_CMD_NODE, 0, &last);
    EXPECT_NE(create(0, 4, hidden.Handle()), nullptr);

    Stop();
    EXPECT_TRUE(Descendants(hidden.Handle()).empty()) << "Panes must not outlive the library";
}

// A panomorph camera asks for the main stream with every frame that it takes.
TEST_F(PaneTest, EvenARequestWithNothingToDoHasTheNextFramesDropped) {
    const Camera& camera = Open({.kind = FE_CAM_IMV1});
    FENodeRequest request{TRUE, 0, m_window.Handle()};
    for (const auto& [number, parameter] : {std::pair(0, (FENodeRequest*)nullptr), {-1, &request}}) {
        SCOPED_TRACE(number);
        m_callback.Clear();
        m_fisheye->SetInfo(number, FE_CMD_NODE, 0, parameter);
        for (int frame = 1; frame < 16; ++frame) camera.Push(m_green);
        EXPECT_TRUE(SizeRequests().empty());
        camera.Push(m_green);
        EXPECT_EQ(SizeRequests(), std::vector{kMainStream});
    }
}

TEST_F(PaneTest, OutlivesItsCameraAndItsParent) {
    SKIP_IN_32_BIT();
    Camera& first = Open();
    Pane pane(first, 0, m_window.Handle(), CellOf(0));
    first.ShowUntil(m_green, IsMostly(kGreen), pane.Window());
    const HWND button = GetDlgItem(pane.Window(), kZoomInButton);
    EXPECT_TRUE(IsWindowVisible(button));

    first.Close();
    EXPECT_FALSE(IsWindowVisible(button));
    mouse::Click(pane.Window(), {50, 50});
    mouse::Wheel(pane.Window(), {50, 50}, 1);

    // The next camera of that number takes it over.
    Camera& second = Open();
    second.ShowUntil(m_blue, IsMostly(kBlue), pane.Window());
    EXPECT_TRUE(IsWindowVisible(button));

    pane.DestroyCell();
    second.ShowUntil(m_green, IsMostly(kGreen));

    second.Close();
    EXPECT_EQ(std::ranges::count(SizeRequests(), kNoStream), 0);
    pane.Remove();
    EXPECT_EQ(SizeRequests().back(), kNoStream);
}

TEST_F(PaneTest, TheHostLearnsWhatFrameSizeThePanesNeedAndCanReadThem) {
    const Camera& camera = Open();
    GraphicsModel model{.source = CodedPicture(), .circle = LensCircle(kSourceSize)};
    model.quad[0] = {0, -300, 400};
    model.Store(camera.Settings());

    const Pane small(camera, 2, m_window.Handle(), CellOf(2, {200, 150}));
    camera.Show(m_coded, small.Window());
    EXPECT_TRUE(LastRequestBecomes({320, 240}));

    // Half the zoom asks for half the main stream's width on top of the pane's size.
    Pane zoomed(camera, 1, m_window.Handle(), CellOf(1, {640, 300}));
    EXPECT_TRUE(LastRequestBecomes({1280, 940}));

    FEImageQuery query{zoomed.Window()};
    camera.Command(FE_CMD_GET_CURRENT_IMAGE, 0, &query);
    ASSERT_EQ((Size{query.nWidth, query.nHeight}), (Size{640, 300}));
    EXPECT_TRUE(LooksLike(Picture::FromRgb24(query.pRGB24, {640, 300}).UpsideDown(),
                          model.Perspective(model.quad[0], {640, 300})));

    zoomed.Remove();
    EXPECT_TRUE(LastRequestBecomes({320, 240}));
}

TEST_F(PaneTest, TheHostIsAskedAgainOnlyWhenThePanesNeedMoreOrTheZoomChanges) {
    const Camera& camera = Open({.mode = FE_VIEW_SINGLE});
    const Pane pane(camera, 0, m_window.Handle(), CellOf(0, {640, 480}));
    camera.Show(m_coded, pane.Window());
    EXPECT_TRUE(LastRequestBecomes({640, 480}));

    // A smaller pane makes do with the frames that come.
    pane.Resize({400, 300});
    camera.Show(m_coded, pane.Window());
    // Three steps of the wheel zoom in by 30, which asks for 30 / 800 of the main stream's width more.
    mouse::Wheel(pane.Window(), {200, 150}, 3);
    camera.Show(m_coded, pane.Window());
    EXPECT_TRUE(LastRequestBecomes({448, 348}));
    EXPECT_EQ(std::ranges::count(SizeRequests(), Size{400, 300}), 0);
}

TEST_F(PaneTest, AnEmptyFrameErasesItInTheHostsColour) {
    SKIP_IN_32_BIT();
    m_names.identifier = "Korvelian";
    Restart();
    const Camera& camera = Open({.mode = FE_VIEW_SINGLE, .pictureInPicture = true});
    camera.Command(FE_CMD_SET_BACKGROUND_COLOR, RGB(255, 0, 0));
    const Pane pane(camera, 0, m_window.Handle(), CellOf(0));
    camera.ShowUntil(m_green, IsMostly(kGreen), pane.Window());
    EXPECT_TRUE(IsWindowVisible(PipOf(pane.Window())));

    WaitForScreen(pane.Window(), IsMostly(kRed), [&] {
        m_fisheye->VideoInput(0, nullptr, 0, 0, FE_FMT_YUV, FALSE);
        InvalidateRect(pane.Window(), nullptr, TRUE);
    });
    EXPECT_FALSE(IsWindowVisible(PipOf(pane.Window())));

    camera.ShowUntil(m_blue, IsMostly(kBlue), pane.Window());
    EXPECT_TRUE(IsWindowVisible(PipOf(pane.Window())));
}

TEST_F(PaneTest, AViewThatTheNewMountLacksIsErasedAndNotLeftFrozen) {
    SKIP_IN_32_BIT();
    constexpr UINT kWallMount = 32854;
    const Camera& camera = Open({.mode = FE_VIEW_DUAL_180});
    camera.Command(FE_CMD_SET_BACKGROUND_COLOR, RGB(255, 0, 0));
    const Pane lowerHalf(camera, 2, m_window.Handle(), CellOf(0));
    const Feeder feeder(camera, {m_green}, Duration(10));
    WaitForScreen(lowerHalf.Window(), IsMostly(kGreen));

    SendMessageW(camera.Window(), WM_COMMAND, kWallMount, 0);
    WaitForScreen(lowerHalf.Window(), IsMostly(kRed));
}

TEST_P(PaneOnPathTest, DraggingSteersTheViewThatItShows) {
    SKIP_IN_32_BIT_IF(GetParam() == Path::Graphics);
    const Camera& camera = Open({.path = GetParam()});
    StoreDistinctViews(camera);
    const Pane other(camera, 1, m_window.Handle(), CellOf(1));
    const Pane dragged(camera, 4, m_window.Handle(), CellOf(2));
    // As hosts do that show only panes.
    ShowWindow(camera.Window(), SW_HIDE);
    camera.Move({0, 0, 0, 0});
    const Picture otherBefore = camera.Show(m_coded, other.Window());
    const Picture before = camera.Show(m_coded, dragged.Window());

    mouse::PressAndMove(dragged.Window(), {100, 120}, {200, 120});
    camera.ShowUntil(
        m_coded, [&](const Picture& now) { return Difference(now, before) > 10; }, dragged.Window());
    mouse::Release();

    const Picture after = camera.Show(m_coded, dragged.Window());
    EXPECT_TRUE(LooksLike(camera.Show(m_coded, dragged.Window()), after, 1)) << "It stops at the release";
    EXPECT_TRUE(LooksLike(camera.Show(m_coded, other.Window()), otherBefore, 1));
}

TEST_F(PaneTest, ButtonsWheelAndDoubleClickReachTheViewer) {
    SKIP_IN_32_BIT();
    const Camera& camera = Open({.mode = FE_VIEW_SINGLE});
    const Pane pane(camera, 0, m_window.Handle(), CellOf(0));
    camera.Show(m_coded, pane.Window());
    const auto savedZoom = [&] {
        camera.Command(FE_CMD_WRITE_TO_INI);
        return camera.Settings().Number("1MGPU_PTZZoom");
    };

    mouse::DoubleClick(pane.Window(), {100, 100});
    ASSERT_EQ(m_callback.Events(FE_EVT_DBLCLK).size(), 1u);
    EXPECT_EQ(m_callback.Events(FE_EVT_DBLCLK)[0].pointer, pane.Window());

    mouse::Wheel(pane.Window(), {100, 100}, 3);
    EXPECT_EQ(savedZoom(), 30);

    const HWND button = GetDlgItem(pane.Window(), kZoomInButton);
    const Picture unlit = Capture(button);
    mouse::Click(button, {12, 10});
    WaitForScreen(button, [&](const Picture& face) { return Difference(face, unlit) > 5; });
    mouse::Click(pane.Window(), {100, 100});
    EXPECT_EQ(savedZoom(), 50);

    EXPECT_TRUE(IsWindowVisible(GetDlgItem(pane.Window(), kDragBoxButton)));
    camera.SetMode(FE_VIEW_QUAD);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(pane.Window(), kDragBoxButton)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(pane.Window(), kZoomOutButton)));
    pane.Resize({320, 119});
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(pane.Window(), kZoomOutButton)));
}

TEST_F(PaneTest, OfAPanomorphCameraHasNoTools) {
    const Pane pane(Open({.kind = FE_CAM_IMV1}), 0, m_window.Handle(), CellOf(0));
    EXPECT_TRUE(IsWindowVisible(pane.Window()));
    for (const HWND child : Descendants(pane.Window())) EXPECT_FALSE(IsWindowVisible(child));
}

// A host thread that stops dispatching messages holds up the removal of its panes, which only it can destroy.
TEST_F(PaneTest, RequestsOfTwoThreadsReachTheHostInTheirOrder) {
    // Set once, by one thread, and waited for without dispatching messages.
    struct Signal {
        const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        ~Signal() { CloseHandle(event); }
        void Set() const { SetEvent(event); }
        bool IsSet() const { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }
        bool Wait() const { return WaitForSingleObject(event, kPatience.count()) == WAIT_OBJECT_0; }
    };
    const Camera& camera = Open();
    std::optional<Pane> last;
    const Signal made, removing, creating;
    std::atomic<bool> removed = false;

    const Worker paneThread([&] {
        const HostWindow window({700, 0, 1100, 300});
        last.emplace(camera, 0, window.Handle(), Rect{0, 0, 400, 300});
        made.Set();
        // The removal waits for this thread to destroy the pane's window.
        EXPECT_EQ(
            MsgWaitForMultipleObjectsEx(0, nullptr, kPatience.count(), QS_SENDMESSAGE, MWMO_INPUTAVAILABLE),
            WAIT_OBJECT_0);
        removing.Set();
        // Until the other request has ended, or waits for its turn.
        EXPECT_TRUE(creating.Wait());
        EXPECT_TRUE(
            SendMessageTimeoutW(m_window.Handle(), WM_NULL, 0, 0, SMTO_BLOCK, kPatience.count(), nullptr));
        EXPECT_TRUE(WaitUntil([&] { return removed.load(); }));
        last.reset();
    });
    ASSERT_TRUE(WaitUntil([&] { return made.IsSet(); }));
    const Worker removingThread([&] {
        last->Remove();
        removed = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return removing.IsSet(); }));
    creating.Set();
    const Pane next(camera, 1, m_window.Handle(), CellOf(1));
    EXPECT_TRUE(WaitUntil([&] { return removed.load(); }));

    std::vector<Size> streams = SizeRequests();
    std::erase_if(streams, [](Size size) { return size != kMainStream && size != kNoStream; });
    EXPECT_EQ(streams, (std::vector{kMainStream, kNoStream, kMainStream}));
}

TEST_F(PaneTest, MayBelongToAnotherThreadThanItsViewer) {
    SKIP_IN_32_BIT();
    const Camera& camera = Open({.mode = FE_VIEW_SINGLE, .pictureInPicture = true});
    const Feeder feeder(camera, {m_green}, Duration(10));
    const Worker otherThread([&] {
        const HostWindow window({700, 0, 1100, 300});
        const Pane pane(camera, 0, window.Handle(), {0, 0, 400, 300});
        EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(PipOf(pane.Window())); }));
        WaitForScreen(pane.Window(), IsMostly(kGreen));

        mouse::PressAndMove(pane.Window(), {100, 100}, {150, 100});
        mouse::Release();
        EXPECT_TRUE(WaitUntil([&] {
            GUITHREADINFO viewer{sizeof viewer};
            GetGUIThreadInfo(GetWindowThreadProcessId(camera.Window(), nullptr), &viewer);
            return viewer.hwndCapture == nullptr;
        })) << "The release must end the viewer's drag";
    });
}

}  // namespace
}  // namespace harness
