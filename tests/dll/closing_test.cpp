// Every way in which a camera comes to its end.
#include "dll/harness/harness.h"

namespace harness {
namespace {

class Closing : public DllTest, public testing::WithParamInterface<Path> {
protected:
    // A quick and small picture of one colour.
    Camera& OpenShowing(int number, const Frame& frame, Color color, HWND parent = nullptr) {
        Camera& camera =
            Open({.number = number, .place = {0, 0, 320, 240}, .path = GetParam(), .mode = FE_VIEW_SINGLE},
                 parent);
        camera.ShowUntil(frame, IsMostly(color));
        return camera;
    }

    void Push(int camera, const Frame& frame) const {
        m_fisheye->VideoInput(camera, frame.Data(), frame.size.width, frame.size.height, frame.form.format,
                              FALSE);
    }

    const Frame m_green{kSourceSize, kGreen};
    const Frame m_blue{kSourceSize, kBlue, kRgb24};
};
INSTANTIATE_TEST_SUITE_P(, Closing, testing::ValuesIn(kPaths), testing::PrintToStringParamName());

TEST_P(Closing, WhileFramesArrive) {
    // The frames never pause, and a change of format now and then has the viewer set up anew.
    const Frame greenRgb(kSourceSize, kGreen, kRgb24);
    const Feeder feeder([&](int count) { Push(3, count % 16 < 12 ? m_green : greenRgb); }, Duration(2));
    // The Direct3D device outlives every camera. After some twenty-five cameras on it, Wine's Direct3D
    // takes, once, a second block of the size of its frame surface (4096 by 4096 YUY2, and a header),
    // and keeps it; the retry after a cache's growth elsewhere reaches that far.
    constexpr int kSurfaceCopyMb = 33;
    const int slackMb = GetParam() == Path::Graphics ? 16 + kSurfaceCopyMb : 16;
    int round = 0;
    EXPECT_TRUE(LeaksNothing(
        kEmulated ? 3 : 12,
        [&] {
            Camera& camera =
                Open({.number = 3, .place = {0, 0, 320, 240}, .path = GetParam(), .mode = FE_VIEW_SINGLE});
            const HWND window = camera.Window();
            // Before the first frame, during the set-up, and in full flow.
            if (round % 3 == 0) WaitForScreen(window, IsMostly(kGreen));
            if (round++ % 3 == 1) {
                EXPECT_TRUE(feeder.WaitForMore(1));
            }
            camera.Close();
            EXPECT_FALSE(IsWindow(window));
        },
        slackMb));
}

TEST_P(Closing, FromACallbackOrAnotherThread) {
    // The library calls back in the middle of setting a camera up for its first frame.
    for (const bool onFrameThread : {false, true}) {
        for (const Frame* frame : {&m_green, &m_blue}) {
            Camera& camera = Open({.path = GetParam()});
            const HWND window = camera.Window();
            m_callback.onEvent = [&](const Event&) { camera.Close(); };
            if (onFrameThread) {
                const Worker thread([&] { camera.Push(*frame); });
            } else {
                camera.Push(*frame);
            }
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); })) << onFrameThread << ' ' << frame->form;
            m_callback.onEvent = nullptr;
        }
    }

    Camera& camera = OpenShowing(0, m_green, kGreen);
    {
        const Worker thread([&] { camera.Close(); });
    }
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(camera.Window()); }));
    OpenShowing(0, m_blue, kBlue);
}

TEST_P(Closing, AfterTheHostDestroyedTheParent) {
    EXPECT_TRUE(LeaksNothing(1, [&] {
        std::optional<HostWindow> parent(std::in_place, Rect{100, 100, 500, 400}, m_window.Handle());
        Camera& camera = OpenShowing(0, m_green, kGreen, parent->Handle());
        const Feeder feeder(camera, {m_green}, Duration(5));
        camera.Settings().Remove("LastSettingnW");

        parent.reset();
        EXPECT_TRUE(feeder.WaitForMore(3));
        camera.Move({0, 0, 100, 100});
        camera.SetMode(FE_VIEW_QUAD);
        camera.Close();
        EXPECT_EQ(camera.Settings().Number("LastSettingnW"), kSourceSize.width) << "The view was not saved";
    }));
}

// A host thread that ends takes its windows with it, and the system destroys them without a word to the
// library. A Close after that still frees all that the camera held. GDI objects are not counted: Wine frees a
// dialog's font only at the last message that the dialog gets, and the viewer is a dialog.
TEST_P(Closing, AfterTheWindowsThreadEnded) {
    // Wine's Direct3D presents on a thread of its own, and if the system destroys a window while that thread
    // still draws into it, the X error that follows ends the process. On Windows such a present only fails.
    if (GetParam() == Path::Graphics) GTEST_SKIP() << "Wine cannot take this on the card";
    const auto openCloseOnAThreadThatEnds = [&] {
        Camera* camera = nullptr;
        {
            const Worker thread([&] {
                const HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 400,
                                                    300, nullptr, nullptr, nullptr, nullptr);
                camera = &OpenShowing(0, m_green, kGreen, parent);
            });
        }
        EXPECT_FALSE(IsWindow(camera->Window()));
        camera->Close();
        PumpMessages();
    };
    // The first ones fill the system's caches.
    for (int cycle = 0; cycle < 2; ++cycle) openCloseOnAThreadThatEnds();
    const Usage before = Usage::Now();
    for (int cycle = 0; cycle < (kEmulated ? 2 : 4); ++cycle) openCloseOnAThreadThatEnds();
    // The ended threads take a moment to leave the count.
    EXPECT_TRUE(WaitUntil([&] { return Usage::Now().threads <= before.threads; })) << "A thread stays";
    const Usage after = Usage::Now();
    EXPECT_EQ(after.handleTypes, before.handleTypes) << "before: " << before << "\nafter:  " << after;
    EXPECT_LE(after.privateMb, before.privateMb + 16);
    EXPECT_LE(after.addressSpaceMb, before.addressSpaceMb + kHeapSegmentMb)
        << "before: " << before << "\nafter:  " << after;
}

// A Close from another thread leaves the window's destroy to the window's own thread when that is busy. If
// the thread then ends before it looks at its messages, the system destroys the window without a word to
// the library; the release of the object must still free all that the camera held. Such a Close keeps the
// library loaded, so this runs in a process of its own.
TEST_P(Closing, BeforeTheBusyWindowsThreadEnded) {
    if (GetParam() == Path::Graphics) GTEST_SKIP() << "Wine cannot take this on the card";
    EXPECT_TRUE(
        PassesInNewProcess("ClosingFromAnotherThread.DISABLED_LeavesNothingWhenTheWindowsThreadEnds"));
}

TEST(ClosingFromAnotherThread, DISABLED_LeavesNothingWhenTheWindowsThreadEnds) {
    const Library library;
    const HostNames names;
    const Frame green(kSourceSize, kGreen);
    const int hostThreads = Usage::Now().threads;
    // One object's life, in which a host thread shows a camera and this one closes it. Then that thread ends,
    // having dispatched the window's destroy or not.
    const auto live = [&](bool dispatches) {
        IFishEye* const fisheye = library.Create();
        FEHostNames host = {};
        names.identifier.copy(host.szFirst, sizeof host.szFirst - 1);
        fisheye->SetInfo(0, FE_CMD_SET_APNAME_GUID, 0, &host);
        std::optional<Camera> camera;
        std::atomic<bool> shown = false;
        const HANDLE closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        {
            const Worker thread([&] {
                const HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 400,
                                                    300, nullptr, nullptr, nullptr, nullptr);
                camera.emplace(
                    *fisheye, names, parent,
                    CameraOptions{
                        .place = {0, 0, 320, 240}, .path = Path::Processor, .mode = FE_VIEW_SINGLE});
                camera->ShowUntil(green, IsMostly(kGreen));
                shown = true;
                if (dispatches) {
                    EXPECT_TRUE(WaitUntil([&] { return WaitForSingleObject(closed, 0) == WAIT_OBJECT_0; }));
                } else {
                    EXPECT_EQ(WaitForSingleObject(closed, kPatience.count()), WAIT_OBJECT_0);
                }
            });
            EXPECT_TRUE(WaitUntil([&] { return shown.load(); }));
            camera->Close();
            SetEvent(closed);
        }
        CloseHandle(closed);
        EXPECT_FALSE(IsWindow(camera->Window()));
        camera.reset();
        EXPECT_TRUE(library.Release(fisheye));
        EXPECT_TRUE(WaitUntil([&] { return Usage::Now().threads <= hostThreads; })) << "A thread stays";
        return Usage::Now();
    };
    // The first ones fill the system's caches.
    for (int life = 0; life < 2; ++life) live(true);
    std::vector<Usage> quietLives;
    for (int life = 0; life < 3; ++life) quietLives.push_back(live(true));
    live(false);
    // GDI objects are not counted: Wine frees a dialog's font only at the last message that the dialog gets.
    EXPECT_TRUE(
        LeftAsQuietLives(QuietUsage(quietLives),
                         {.countGdiObjects = false, .privateMb = 16, .addressSpaceMb = kHeapSegmentMb}));
}

TEST_P(Closing, OthersOutliveTheFirstViewer) {
    Camera& first = OpenShowing(0, m_green, kGreen);
    Camera& second = OpenShowing(1, m_green, kGreen);
    first.Close();
    second.ShowUntil(m_blue, IsMostly(kBlue));
    second.Close();
    OpenShowing(2, m_green, kGreen);
    EXPECT_EQ(m_traces.Count("Zorim__GPUCompile_OK"), 1);
}

}  // namespace
}  // namespace harness
