// GetSnapShot and FE_CMD_GET_CURRENT_IMAGE.
#include "dll/harness/harness.h"

namespace harness {
namespace {

// The 32-bit build may run under an emulator, so it takes a sample of the cases.
constexpr bool kAllCases = sizeof(void*) == 8;

// The two places touch at x = 400 without overlapping, so neither camera covers the other in a
// capture of the screen.
constexpr Rect kLeft = {0, 0, 400, 304};
constexpr Rect kRight = {400, 0, 800, 304};

// Takes any record with these three fields, which lets the snapshot and the current image share
// it. The rows arrive bottom first and are turned over for comparison with a window.
Picture PixelsOf(const auto& record) {
    return Picture::FromRgb24(record.pRGB24, {record.nWidth, record.nHeight}).UpsideDown();
}

class Snapshots : public DllTest, public testing::WithParamInterface<Path> {};
INSTANTIATE_TEST_SUITE_P(, Snapshots, testing::ValuesIn(kPaths), testing::PrintToStringParamName());

TEST_P(Snapshots, OfTwoCamerasEachMatchTheirOwnWindow) {
    const Camera* const cameras[] = {&Open({.number = 1, .place = kLeft, .path = GetParam()}),
                                     &Open({.number = 2, .place = kRight, .path = GetParam()})};
    // The second picture is mirrored and stored bottom-up, so a snapshot of the wrong camera or
    // with its rows reversed cannot match.
    const Frame frames[] = {Frame(CodedPicture()), Frame(CodedPicture().Mirrored(), kRgb24BottomUp)};
    for (const int mode : kModes) {
        if (!kAllCases && mode != FE_VIEW_360) continue;
        SCOPED_TRACE(mode);
        Picture shown[2];
        for (const int i : {0, 1}) {
            cameras[i]->Push(frames[i]);
            cameras[i]->SetMode(mode);
            shown[i] = WithoutButtons(cameras[i]->Show(frames[i]));
        }
        // The processor's window has lines between its views, which a snapshot leaves out.
        const double tolerance = GetParam() == Path::Graphics ? 0.5 : 10;
        for (const int i : {0, 1}) {
            // The other camera draws last before the snapshot, so a picture taken from whatever
            // was drawn most recently would be the wrong one.
            cameras[1 - i]->Push(frames[1 - i]);
            EXPECT_TRUE(LooksLike(WithoutButtons(cameras[i]->Snapshot()), shown[i], tolerance));
        }
    }
}

TEST_P(Snapshots, StayUntouchedUntilTheNextOne) {
    // The camera gets a parent of its own, which can be destroyed later while the other camera's
    // window lives on.
    const HostWindow parent(kLeft, m_window.Handle());
    const Camera& other = Open({.number = 2, .place = kRight, .path = GetParam()});
    const Camera& camera =
        Open({.number = 1, .place = kLeft, .path = GetParam(), .mode = FE_VIEW_SINGLE}, parent.Handle());

    // The 7 and 9 are marks. A camera without a frame, a number that is not open and a null record
    // must all leave them as they are.
    FESnapShot shot = {nullptr, 7, 9};
    m_fisheye->GetSnapShot(1, &shot);
    m_fisheye->GetSnapShot(3, &shot);
    m_fisheye->GetSnapShot(1, nullptr);
    EXPECT_EQ((Size{shot.nWidth, shot.nHeight}), (Size{7, 9})) << "There is no picture yet";

    camera.Push(Frame(kSourceSize, kRed));
    m_fisheye->GetSnapShot(1, &shot);
    // Keeps a copy of the pixels, because the record itself still points at the viewer's memory
    // and is read again at the end.
    const Picture taken = PixelsOf(shot);
    EXPECT_GT(taken.Share(kRed), 0.9);

    // A new size, a new frame, another camera's snapshot and the loss of the window follow in
    // turn. Any of them could release or reuse the memory behind the first snapshot.
    camera.Move({0, 0, 360, 280});
    camera.ShowUntil(Frame(kSourceSize, kGreen, kRgb24), IsMostly(kGreen));
    other.Push(Frame(kSourceSize, kBlue));
    EXPECT_GT(other.Snapshot().Share(kBlue), 0.9);
    DestroyWindow(parent.Handle());
    EXPECT_EQ(PixelsOf(shot), taken);
}

TEST_P(Snapshots, ShowTheSourceWhereTheWindowDoes) {
    const Picture coded = CodedPicture(), shrunk = coded.Scaled({320, 240});
    const Camera& camera = Open({.place = {0, 0, 320, 240}, .path = GetParam()});
    camera.Settings().Set("ShowSrcflag_LowRes", 2);
    camera.Push(Frame(coded));
    // The graphics path shows the source in slightly different colours, so the expected picture
    // goes through the same conversion there.
    EXPECT_TRUE(
        LooksLike(camera.Snapshot(), GetParam() == Path::Graphics ? InGraphicsColors(shrunk) : shrunk));

    const Camera& small =
        Open({.number = 1, .kind = FE_CAM_FISHEYE_SMALL, .place = kRight, .path = GetParam()});
    // No setting asks for the source here. This kind of camera shows it by itself, enlarged from
    // 160 by 120 to the whole window.
    small.Push(Frame(coded.Scaled({160, 120})));
    EXPECT_TRUE(LooksLike(small.Snapshot(), coded.Scaled(kRight.Extent())));
}

TEST_P(Snapshots, NeedNoVisibleWindow) {
    m_fisheye->SetInfo(-1, FE_CMD_SET_WINDOWED, 0, nullptr);
    const Camera& camera = Open({.place = kLeft, .path = GetParam()});
    camera.Push(Frame(kSourceSize, kRed));
    EXPECT_GT(camera.Snapshot().Share(kRed), 0.9);
    // The snapshot above is red while the host's window shows none of it, so the picture cannot
    // have been read from the screen.
    EXPECT_EQ(Capture(m_window.Handle()).Share(kRed), 0);
}

TEST_P(Snapshots, MoveNoView) {
    const Camera& camera = Open({.place = kLeft, .path = GetParam(), .mode = FE_VIEW_SINGLE});
    const Frame coded(CodedPicture());
    camera.Show(coded);
    // The button stays down while the snapshots are taken, because a view that is not being
    // steered would stand still in any case.
    mouse::PressAndMove(camera.Window(), {200, 150}, {300, 150});
    // A pass that was under way may still move it; snapshots that moved it would do so every time.
    int changes = 0;
    Picture previous = camera.Snapshot();
    for (int i = 0; i < 5; ++i) {
        const Picture next = camera.Snapshot();
        changes += next != previous;
        previous = next;
    }
    mouse::Release();
    // There are five comparisons. Snapshots that turned the view would give five changes, while a
    // pass already under way accounts for at most two.
    EXPECT_LE(changes, 2);
}

TEST_P(Snapshots, TheCurrentImageComesFromTheGraphicsCardOnly) {
    const Camera& camera = Open({.place = kLeft, .path = GetParam()});
    camera.Push(Frame(RoomPicture()));
    BYTE stale = 0;
    // The fields start out filled, so the processor's path must clear them and cannot pass by
    // leaving the record alone.
    FEImageQuery query = {nullptr, &stale, 1, 1};
    camera.Command(FE_CMD_GET_CURRENT_IMAGE, 0, &query);
    if (GetParam() == Path::Graphics) {
        const Picture image = PixelsOf(query);
        EXPECT_EQ(image, camera.Snapshot());
    } else {
        EXPECT_TRUE(!query.pRGB24 && query.nWidth == 0 && query.nHeight == 0);
    }
}

TEST_F(DllTest, AGraphicsSnapshotIsNoLargerThanItsSource) {
    const Camera& camera = Open({.place = {0, 0, 803, 602}, .mode = FE_VIEW_SINGLE});
    const GraphicsModel model{.source = CodedPicture(), .circle = LensCircle(kSourceSize)};
    camera.Push(Frame(model.source));
    // The window is smaller than the source, so the picture is not scaled. Its sides are cut from
    // 803 by 602 to 800 by 600.
    EXPECT_TRUE(
        LooksLike(camera.Snapshot(), model.Window(FE_VIEW_SINGLE, {803, 602}).Crop({0, 0, 800, 600})));

    camera.Move({0, 0, 1600, 900});
    // At 1600 by 900 the window is wider than the source, so the snapshot comes in the source's
    // size. The model draws the view at 800 by 450, the same shape, and stretches it to that size.
    EXPECT_TRUE(LooksLike(camera.Snapshot(), model.Window(FE_VIEW_SINGLE, {800, 450}).Scaled(kSourceSize)));
}

}  // namespace
}  // namespace harness
