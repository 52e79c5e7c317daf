// The four view modes as the processor draws them.
#include <algorithm>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "dll/harness/harness.h"

namespace harness {
namespace {

using scene::Surface;

constexpr Size kLargeSource = {2560, 1920};
// The rebuild test counts traces by this text and expects four more of them after a resize in the
// quad view.
constexpr char kQuadRebuilt[] = "Zorim__Quad__";

// How often two surfaces follow each other as they do in the room, and how often the other way round.
struct Order {
    int right = 0;
    int wrong = 0;

    // Demands at least one pair in the right order and more than five for each wrong one: 11
    // against 2 holds, 10 against 2 does not. A picture with no pairs at all fails, so a blank one
    // cannot pass.
    bool Holds() const { return right > 0 && right > 5 * wrong; }
};

// A surface's place from the ceiling down to the floor; 0 for those that have none.
int LevelOf(Surface surface) {
    // Every wall gets 3, the index that North has in the table below, so a step from one wall to
    // the next counts neither as down nor as up.
    if (scene::IsWall(surface)) return 3;
    constexpr Surface kLevels[] = {Surface::None,  Surface::Ceiling,  Surface::Frieze,
                                   Surface::North, Surface::Wainscot, Surface::Floor};
    // A surface missing from the table is found at the end, index 6, and 6 % 6 makes it 0, the
    // same as None.
    return static_cast<int>(std::ranges::find(kLevels, surface) - kLevels) % std::ssize(kLevels);
}

// The surfaces along a line, without the single pixels that are blends of two.
std::vector<Surface> SurfacesAlong(const Picture& picture, Point from, Point step, int length) {
    std::vector<Surface> surfaces;
    Surface previous = Surface::None;
    for (int i = 0; i < length; ++i) {
        const Color color = picture.At({from.x + i * step.x, from.y + i * step.y});
        const Surface surface = scene::Classify({color.red, color.green, color.blue});
        // A pixel counts only if the one before it had the same surface, so the run A A B C C C
        // yields A, C, C. Longer runs leave repeats in the list, which the callers' comparisons of
        // neighbours tolerate.
        if (surface == std::exchange(previous, surface) && LevelOf(surface) != 0) surfaces.push_back(surface);
    }
    return surfaces;
}

// Samples every third column and every third row. Turning a picture upside down reverses the
// levels down a column but not the walls along a row, and mirroring does the opposite, so it takes
// both orders to rule out both faults. A part that shows a single wall fails, since it has no pair
// of walls to follow each other.
bool IsUprightAndUnmirrored(const Picture& picture) {
    const auto [width, height] = picture.Extent();
    Order downwards, rightwards;
    for (int x = 0; x < width; x += 3) {
        const std::vector<Surface> column = SurfacesAlong(picture, {x, 0}, {0, 1}, height);
        for (size_t i = 1; i < column.size(); ++i) {
            // Each comparison adds 1 or 0, and equal levels add to neither count.
            downwards.right += LevelOf(column[i]) > LevelOf(column[i - 1]);
            downwards.wrong += LevelOf(column[i]) < LevelOf(column[i - 1]);
        }
    }
    for (int y = 0; y < height; y += 3) {
        std::vector<Surface> row = SurfacesAlong(picture, {0, y}, {1, 0}, width);
        // What is not a wall is dropped first, so that two walls with something else between them
        // still become neighbours in the list.
        std::erase_if(row, [](Surface surface) { return !scene::IsWall(surface); });
        for (size_t i = 1; i < row.size(); ++i) {
            rightwards.right += row[i] == scene::WallRightOf(row[i - 1]);
            rightwards.wrong += row[i - 1] == scene::WallRightOf(row[i]);
        }
    }
    return downwards.Holds() && rightwards.Holds();
}

// The parts of a window that must each be upright. A new view looks along the lens axis: from a ceiling it is
// upright above its middle, from the ground below it.
std::vector<Rect> UprightParts(Size window, int mount, int mode) {
    const auto [width, height] = window;
    // The line between the upper and lower parts: in a window 480 high, y is 312 in the 360 view
    // and 240 in the others.
    const int x = width / 2, y = mode == FE_VIEW_360 ? height * 390 / 600 : height / 2;
    if (mode == FE_VIEW_DUAL_180) {
        if (mount == FE_MOUNT_WALL) return {Rect::Of(window)};
        return {{0, 0, width, y}, {0, y, width, height}};
    }
    // The four quarters, as left, top, right, bottom. The 360 view keeps the first two, which lie
    // above y, and the single view replaces them all by the whole window.
    std::vector<Rect> parts = {{0, 0, x, y}, {x, 0, width, y}, {0, y, x, height}, {x, y, width, height}};
    if (mode == FE_VIEW_360) parts.resize(2);
    if (mode == FE_VIEW_SINGLE) parts = {Rect::Of(window)};
    for (Rect& part : parts) {
        // Of a quarter from 240 to 480, a ceiling mount keeps 240 to 360 and a ground mount 360 to
        // 480. A wall mount matches neither line and keeps the whole part.
        if (mount == FE_MOUNT_CEILING) part.bottom = part.Centre().y;
        if (mount == FE_MOUNT_GROUND) part.top = part.Centre().y;
    }
    // Added after the loop, so the strip below y is checked at its full height for every mount:
    // 312 to 480 in a window 480 high.
    if (mode == FE_VIEW_360) parts.push_back({0, y, width, height});
    return parts;
}

testing::AssertionResult ShowsTheRoom(const Picture& picture, int mount, int mode) {
    for (const Rect& part : UprightParts(picture.Extent(), mount, mode)) {
        // The inset leaves out the rim of each part, where pixels of its neighbour could disturb
        // the order.
        if (!IsUprightAndUnmirrored(picture.Crop(part.Inset(2))))
            return testing::AssertionFailure() << "Not in " << part << " of " << picture;
    }
    return testing::AssertionSuccess();
}

// The lambda copies the picture and the tolerance, so the test it returns stays valid after the
// arguments are gone. The limit is inclusive: a tolerance of 0 accepts a difference of exactly 0.
PictureTest Like(const Picture& expected, double tolerance) {
    return [=](const Picture& picture) { return Difference(picture, expected) <= tolerance; };
}

// The 32-bit build may run under an emulator, at a tenth of the speed, so it takes a sample of the cases.
constexpr bool kAllCases = sizeof(void*) == 8;

class Processor : public DllTest {
protected:
    // Runs one camera through all forms and modes. The first form sets the model picture of each
    // mode, and later forms must come close to it; on top of that, every picture is checked for
    // the order of its surfaces.
    void ExpectTheRoomInEveryMode(Size source, int mount, std::span<const Form> forms) {
        const Picture room = RoomPicture(mount, source);
        Camera& camera = OpenNext({.mount = mount, .source = source});
        std::map<int, Picture> firstForms;  // by mode
        for (const Form form : forms) {
            const Frame frame(room, form);
            // The forms look alike, so it takes Show to know that the new one is being drawn.
            if (!firstForms.empty()) camera.Show(frame);
            camera.Push(frame);
            for (const int mode : kModes) {
                SCOPED_TRACE(testing::Message()
                             << source << ", mount " << mount << ", mode " << mode << ", " << form);
                camera.SetMode(mode);
                // The first form stores its picture as the model of the mode; later ones wait
                // until they are within 8 of it. The map is asked with contains, because
                // operator[] would add an empty picture for a mode not yet seen.
                const Picture shown = firstForms.contains(mode)
                                          ? camera.ShowUntil(frame, Like(firstForms[mode], 8))
                                          : firstForms[mode] = camera.Show(frame);
                // A failure here leaves this helper but not the test that called it, which has to
                // look for it itself.
                ASSERT_TRUE(ShowsTheRoom(shown, mount, mode));
            }
        }
    }

    // Closes the previous camera, and opens one on the processor that knows nothing of it.
    Camera& OpenNext(CameraOptions options) {
        // The old camera is closed before the new one opens, and its number is read after that, so
        // the object must outlive its Close. Numbers go up from 0, and whatever number or path the
        // caller set is overwritten.
        if (m_previous) m_previous->Close();
        options.number = m_previous ? m_previous->Number() + 1 : 0;
        options.path = Path::Processor;
        return *(m_previous = &Open(options));
    }

private:
    // Not owned here; null until the first OpenNext, and untouched by tests that call Open
    // directly.
    Camera* m_previous = nullptr;
};

TEST_F(Processor, EveryModeMountAndFormShowsTheRoomUprightAndUnmirrored) {
    if (!kAllCases) {
        // Each span covers a single form, so these two calls compare no form with another and
        // check the surfaces alone.
        ExpectTheRoomInEveryMode(kSourceSize, FE_MOUNT_WALL, {&kRgb24BottomUp, 1});
        return ExpectTheRoomInEveryMode(kLargeSource, FE_MOUNT_CEILING, {&kYuy2, 1});
    }
    for (const Size source : {kSourceSize, kLargeSource}) {
        for (const int mount : kMounts)
            ASSERT_NO_FATAL_FAILURE(ExpectTheRoomInEveryMode(source, mount, kForms));
    }
}

TEST_F(Processor, WindowsFromTinyToLargerThanTheDesktopAreFilled) {
    const Size screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // What the host's window shows of a viewer, roughly and without its buttons.
    const auto outline = [host = ScreenArea(m_window.Handle()).Extent()](const Picture& picture,
                                                                         Size viewer) {
        // The host cuts off a viewer larger than itself, so just the visible corner is compared.
        // Shrinking it to 60 by 45 evens out the fine differences between a scaled picture and one
        // drawn at that size.
        const Size seen = {std::min(viewer.width, host.width), std::min(viewer.height, host.height)};
        return WithoutButtons(picture.Crop(Rect::Of(seen))).Scaled({60, 45});
    };
    // The first size is that of the set-up, and its views are rounded up past it.
    const Size sizes[] = {{1366, 1000}, {120, 90}, {333, 997}, {screen.width + 301, screen.height + 203}};
    for (const Form form : {kRgb24, kYuy2}) {
        const Frame room(RoomPicture(FE_MOUNT_WALL), form);
        Camera& camera = OpenNext({.place = Rect::Of(sizes[0]), .mount = FE_MOUNT_WALL});
        camera.Push(room);
        for (const int mode : kModes) {
            // The sample is the 360 view in the first form; the break at the end of the outer loop
            // drops the second.
            if (!kAllCases && mode != FE_VIEW_360) continue;
            camera.SetMode(mode);
            camera.Move({0, 0, 640, 480});
            const Picture model = camera.Show(room);
            // Nothing is checked at these sizes. They have to be survived, and the sizes that
            // follow must still be filled.
            for (const Size tiny : {Size{1, 1}, {9, 300}, {10, 10}, {300, 11}}) {
                camera.Move(Rect::Of(tiny));
                camera.Push(room);
            }
            for (const Size size : sizes) {
                SCOPED_TRACE(testing::Message() << size << ", mode " << mode << ", " << form);
                camera.Move(Rect::Of(size));
                // The model was drawn at 640 by 480 and is stretched to the new size, so it serves
                // windows of any shape; the limit of 15 leaves room for what the stretching blurs.
                const Picture expected = outline(model.Scaled(size), size);
                camera.ShowUntil(
                    room, [&](const Picture& host) { return Difference(outline(host, size), expected) < 15; },
                    m_window.Handle());
                // ShowUntil does not end the test when it gives up, so this does, before the
                // remaining sizes each wait in vain as well.
                ASSERT_FALSE(HasFailure());
            }
        }
        if (!kAllCases) break;
    }
}

TEST_F(Processor, SwitchingAndResizingWhileFramesArriveLeavesNoTrace) {
    constexpr Rect kPlace = {0, 0, 640, 480};
    const Frame room(RoomPicture());
    Camera& camera = Open({.place = kPlace, .path = Path::Processor});
    // Each round ends in the quad view at this same place, so the exact comparison below relies on
    // a camera opening in the quad view.
    const Picture before = camera.Show(room);
    // Every round ends in moving the tool buttons while passes draw. Once the frames stop, the window looks
    // as it did, buttons and all, with nobody repainting it.
    for (int round = 0, i = 0; round < (kAllCases ? 20 : 4); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        {
            // The feeder lives in its own block, so the last change of mode and size still happens
            // among arriving frames, and feeding ends before the picture is compared.
            const Feeder feeder(camera, {Frame(kSourceSize, kRed), Frame(kSourceSize, kGreen, kYuy2BottomUp)},
                                Duration(5));
            // The counter runs on from round to round. With three steps a round and four modes,
            // round 0 takes modes 0, 1, 2 and round 1 takes 3, 0, 1.
            for (const int end = i + 3; i < end; ++i) {
                camera.SetMode(kModes[i % 4]);
                // Scatters the sizes between 5 by 5 and 1504 by 1004: step 0 gives 5 by 5, step 1
                // gives 402 by 216, step 4 gives 93 by 849.
                camera.Move({0, 0, 5 + i * 397 % 1500, 5 + i * 211 % 1000});
                ASSERT_TRUE(feeder.WaitForMore(1));
            }
            camera.SetMode(FE_VIEW_QUAD);
            camera.Move(kPlace);
        }
        camera.ShowUntil(room, Like(before, 0));
        ASSERT_FALSE(HasFailure());
    }
}

TEST_F(Processor, ATableIsRebuiltOnlyWhenItsViewChanges) {
    const Frame room(RoomPicture());
    Camera& camera = Open({.path = Path::Processor});
    camera.Show(room);
    const int built = m_traces.Count(kQuadRebuilt);
    // Neither a repaint nor choosing the mode that is already set changes the view, so the count
    // must stay as it was.
    InvalidateRect(camera.Window(), nullptr, TRUE);
    camera.SetMode(FE_VIEW_QUAD);
    camera.Show(room);
    EXPECT_EQ(m_traces.Count(kQuadRebuilt), built);

    camera.Move({0, 0, 800, 600});
    camera.Show(room);
    // The new size changes all four quarters, and each needs its table built once.
    EXPECT_EQ(m_traces.Count(kQuadRebuilt), built + 4);
    EXPECT_EQ(m_traces.Count("Zorim__Quad__RD~~~~400"), 1);
}

TEST_F(Processor, QuartersThatADragHoldsStillComeBackAfterAnErase) {
    constexpr Rect kLowerHalf = {0, 241, 640, 480};
    const Frame room(RoomPicture());
    Camera& camera = Open({.path = Path::Processor});
    const Picture before = camera.Show(room);

    // Both points lie in the upper left quarter, and the button stays down until the release at
    // the end.
    mouse::PressAndMove(camera.Window(), {100, 100}, {200, 100});
    camera.ShowUntil(room, [&](const Picture& picture) { return Difference(picture, before) > 5; });
    RedrawWindow(camera.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The dragged quarter alone is about 0.25 of the window and takes the new green. The lower
    // quarters must equal the old picture exactly, although the erase wiped them and no new frame
    // shows the room.
    camera.ShowUntil(Frame(kSourceSize, kGreen), [&](const Picture& picture) {
        return picture.Share(kGreen) > 0.2 && picture.Crop(kLowerHalf) == before.Crop(kLowerHalf);
    });
    mouse::Release();
}

TEST_F(Processor, TheSourceIsShownUprightInAQuarterAndInASmallWindow) {
    const Picture source = CodedPicture();
    Camera& camera = Open({.path = Path::Processor});
    camera.Settings().Set("Show_Src_Img_flag", 2);
    camera.Settings().Set("ShowSrcflag_LowRes", 1);
    for (const Form form : {kYuy2, kRgb24BottomUp}) {
        SCOPED_TRACE(form);
        const Frame frame(source, form);
        camera.Move({0, 0, 640, 480});
        // With both settings on, the source fills the upper right quarter of the large window, and
        // further down the whole of the small one.
        EXPECT_TRUE(LooksLike(camera.Show(frame).Crop({320, 0, 640, 240}), source.Scaled({320, 240}), 5));
        camera.Move({0, 0, 300, 200});
        EXPECT_TRUE(LooksLike(camera.Show(frame), source.Scaled({300, 200}), 5));
    }
}

// Frames draw a small window that shows the source, and a paused camera gets none: a paint draws it.
TEST_F(Processor, APausedSmallWindowWithTheSourceComesBackAfterAnErase) {
    constexpr Size kSmall{300, 200};
    const Picture source = CodedPicture();
    Camera& camera = Open({.place = Rect::Of(kSmall), .path = Path::Processor});
    camera.Settings().Set("ShowSrcflag_LowRes", 1);
    const auto showsSource = [&](const Picture& shown) { return LooksLike(shown, source.Scaled(kSmall), 5); };
    camera.ShowUntil(Frame(source), showsSource);
    camera.Command(FE_CMD_PAUSE, 1);
    RedrawWindow(camera.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    WaitForScreen(camera.Window(), showsSource);
}

TEST_F(Processor, LowYuy2FramesAreDrawnOnlyIfTheyComeBottomUp) {
    constexpr Size kLow = {1280, 720};
    Camera& camera = Open({.path = Path::Processor, .mode = FE_VIEW_SINGLE, .source = kLow});
    camera.ShowUntil(Frame(kLow, kGreen, kYuy2BottomUp), IsMostly(kGreen));
    const Frame topDown(kLow, kRed);
    // Red frames are pushed while the green one is on screen, so drawing any of them would cost
    // green.
    EXPECT_GT(WaitForStillScreen(camera.Window(), [&] { camera.Push(topDown); }).Share(kGreen), 0.9);
}

TEST_F(Processor, WildLensCirclesHarmNothing) {
    const Frame frame(kSourceSize, kGreen);
    for (const FELensCircle circle :
         {FELensCircle{480, 640, 2'000'000'000, 1}, {480, 640, 3, 3}, {90000, -5, 470, 470}}) {
        Camera& camera = OpenNext({.mode = FE_VIEW_360});
        // Stored before the first frame is pushed. Each circle gets a new camera, so nothing
        // computed for the last one is left over.
        StoreCircle(camera.Settings(), kSourceSize, circle);
        camera.ShowUntil(frame, [](const Picture& picture) { return picture.Share(kGreen) > 0.5; });
    }
}

TEST_F(Processor, TheWindowCommandsFillTheParentAndGoBackToTheQuadView) {
    constexpr int kReset = 32810, kFullScreen = 32817, kHiddenButton = 1036;
    constexpr Rect kFullView = {0, 0, 875, 675};
    const Frame room(RoomPicture());
    Camera& camera = Open({.place = kFullView, .path = Path::Processor});
    const Picture quad = camera.Show(room);

    for (const int reset : {kReset, kHiddenButton}) {
        camera.SetMode(FE_VIEW_SINGLE);
        // Moves the viewer away from where it was opened, so that the check after the reset shows
        // a return to the opening place and not to this one.
        camera.Move({30, 20, 400, 300});
        SendMessageW(camera.Window(), WM_COMMAND, kFullScreen, 0);
        EXPECT_EQ(ScreenArea(camera.Window()), ScreenArea(m_window.Handle()));

        SendMessageW(camera.Window(), WM_COMMAND, reset, 0);
        EXPECT_EQ(ScreenArea(camera.Window()), kFullView);
        camera.ShowUntil(room, Like(quad, 0.1));
    }
}

TEST_F(Processor, DrawsWhenThereIsNoShaderCompiler) {
    // The library is taken away between installing and starting, so that it is already missing
    // when the product comes up.
    Reinstall().Remove("D3DX9_40.dll");
    Start();
    const Frame room(RoomPicture());
    Camera& camera = Open({.path = Path::Graphics});
    camera.Push(room);
    Dialog::Await(L"Orbilens").Close(IDOK);
    EXPECT_TRUE(ShowsTheRoom(camera.Show(room), FE_MOUNT_CEILING, FE_VIEW_QUAD));
    // The camera asked for the graphics path; these traces show that the processor built the
    // tables instead.
    EXPECT_GT(m_traces.Count(kQuadRebuilt), 0);
}

}  // namespace
}  // namespace harness
