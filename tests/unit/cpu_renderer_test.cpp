// Passes of the processor's renderer, seen from its sink.
#include "render/cpu/cpu_renderer.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "dll/harness/patterns.h"
#include "render/present/tile_layout.h"

namespace orbilens {
namespace {

// Turns a bottom-up picture over, so that tiles and snapshots can be compared whatever their row
// order.
harness::Picture Upright(ConstRgbView pixels, RowOrder order) {
    const auto picture = harness::Picture::FromRgb24(pixels.pixels, {pixels.width, pixels.height});
    return order == RowOrder::BottomUp ? picture.UpsideDown() : picture;
}

// The draw threads are not started, so both halves of a pass run on the test's thread.
class CpuRendererTest : public testing::Test, public PictureSink {
protected:
    // The source and the desktop are equally large and the window is smaller, so the pictures
    // follow the size of the window.
    CpuRendererTest() {
        const FELensCircle circle = harness::LensCircle(harness::kSourceSize);
        const auto view = m_state.Edit();
        view->m_nSrcW = view->m_nDeskW = harness::kSourceSize.width;
        view->m_nSrcH = view->m_nDeskH = harness::kSourceSize.height;
        view->m_LensCircle = {circle.u, circle.v, circle.Lr};
        view->m_nClientW = 640;
        view->m_nClientH = 480;
    }

    // RenderFrame hands its tiles over here. A tile that comes again replaces its former picture.
    void Show(Tile tile, const Picture& picture, const ViewState&) override {
        m_tiles[tile] = Upright(picture.pixels, picture.order);
    }

    // Stores the source as the latest frame and runs one pass over it. Snapshot draws from that
    // same frame, so a test has to call this first.
    PassResult Render(const harness::Picture& source) {
        const harness::Frame frame(source, harness::kRgb24);
        const Size size{frame.size.width, frame.size.height};
        EXPECT_TRUE(m_frames.Prepare(size, PixelFormat::Rgb24) &&
                    m_frames.Store({frame.Data(), size, PixelFormat::Rgb24}));
        // After the pass the map holds only what that pass has shown, so a tile that was left out
        // cannot pass for one that was shown again.
        m_tiles.clear();
        ViewState view = m_state.Get();
        return m_renderer.RenderFrame(*m_frames.Latest(), view, *this);
    }

    // Draws the latest frame anew from the shared state instead of reusing m_tiles, which makes it
    // an independent picture to compare with Window.
    harness::Picture Snapshot() {
        RgbImage image;
        EXPECT_TRUE(m_renderer.TakeSnapshot(*m_frames.Latest(), m_state.Get(), image));
        return Upright(image.View(), RowOrder::BottomUp);
    }

    // The last pass's tiles as a window would show them.
    harness::Picture Window() const {
        const ViewState view = m_state.Get();
        // Tiles may reach past the edge of the window, as the strip does at the bottom. They are
        // pasted onto a canvas of twice the size, and the crop then cuts them off as a window
        // would.
        harness::Picture roomy({2 * view.m_nClientW, 2 * view.m_nClientH}, harness::kBlack);
        for (const auto& [tile, picture] : m_tiles) {
            const Rect place = TileRect(tile, view);
            roomy.Paste(picture.Scaled({place.Width(), place.Height()}), {place.left, place.top});
        }
        return roomy.Crop({0, 0, view.m_nClientW, view.m_nClientH});
    }

    SharedViewState m_state;
    InputFrames m_frames;
    DrawThreads m_threads{[] {}};
    // The renderer is built from the state and the threads, so it has to be declared after both.
    // It is then also destroyed before them.
    CpuRenderer m_renderer{m_state, m_threads};
    std::map<Tile, harness::Picture> m_tiles;
};

TEST_F(CpuRendererTest, AQuarterThatIsHeldStillShowsItsLastPictureAgain) {
    const auto isAll = [&](Tile tile, harness::Color color) { return m_tiles[tile].Share(color) == 1; };
    Render({harness::kSourceSize, harness::kRed});
    // The flags stand in the order left upper, right upper, left lower, right lower. Only the
    // third quarter is drawn from the green frame, and the others have to show red again.
    m_state.Edit()->m_drag.m_bViewActive = {false, false, true, false};
    Render({harness::kSourceSize, harness::kGreen});
    EXPECT_TRUE(isAll(Tile::QuadLd, harness::kGreen));
    for (const Tile tile : {Tile::QuadLu, Tile::QuadRu, Tile::QuadRd})
        EXPECT_TRUE(isAll(tile, harness::kRed));

    // It has no last picture of another size.
    m_state.Edit()->m_nClientW = 800;
    // The right lower quarter is still held, but its red picture was made for a window 640 wide,
    // so it has to be drawn from the new frame.
    Render({harness::kSourceSize, harness::kBlue});
    EXPECT_TRUE(isAll(Tile::QuadRd, harness::kBlue));
}

TEST_F(CpuRendererTest, ASnapshotIsWhatTheWindowShows) {
    const harness::Picture source = harness::CodedPicture();
    m_state.Edit()->m_nShowSrc = 2;
    // The second window's pictures are a row higher than it is, and the third outgrows the layout.
    for (const auto& [client, expected] : {std::pair<Size, harness::Size>{{640, 480}, {640, 480}},
                                           {{804, 599}, {808, 599}},
                                           {{1300, 700}, {1280, 960}}}) {
        for (const Mount mount : {Mount::Ceiling, Mount::Wall, Mount::Ground}) {
            for (const ViewMode mode :
                 {ViewMode::Quad, ViewMode::Panorama360, ViewMode::Dual180, ViewMode::Single}) {
                SCOPED_TRACE(testing::Message()
                             << expected << ", mount " << int(mount) << ", mode " << int(mode));
                {
                    // The braces end this edit before Render and Snapshot read the state.
                    const auto view = m_state.Edit();
                    view->m_nClientW = client.width;
                    view->m_nClientH = client.height;
                    view->m_nMountType = mount;
                    view->m_nModeCode = mode;
                }
                ASSERT_EQ(Render(source), PassResult::ViewsDrawn);
                // The two sizes can differ. Half of 804 is 402, which becomes a quarter 404 wide,
                // so the snapshot is 808 wide and the window's picture has to be stretched to
                // match.
                EXPECT_TRUE(harness::LooksLike(Snapshot(), Window().Scaled(expected), 4));
            }
        }
    }
}

TEST_F(CpuRendererTest, APassMovesTheSharedViewAndASnapshotDoesNot) {
    m_state.Edit()->m_bAutoPan = true;
    m_state.Edit()->m_nAutoPanSpeed = 1;
    Render(harness::CodedPicture());
    // A quarter of a 640 x 480 window is 320 x 240, so the tile is compared without scaling.
    // Equality shows that the pass drew with the pan it left in the shared state.
    EXPECT_EQ(Snapshot().Crop({0, 0, 320, 240}), m_tiles[Tile::QuadLu]);
    // Speed 1 turns the view by 4 in a pass. Had the snapshot moved it as well, this would be -8.
    EXPECT_EQ(m_state.Get().Cpu(SubView::QuadLu).sita, -4);
}

TEST_F(CpuRendererTest, APictureThatCannotBeHadIsReported) {
    {
        const auto view = m_state.Edit();
        view->m_nModeCode = ViewMode::Single;
        // The desktop grows with the window, because a window larger than the layout would get
        // pictures of the layout's size instead. At three bytes a pixel, 30000 x 30000 takes
        // 2,700,000,000 bytes.
        view->m_nClientW = view->m_nClientH = view->m_nDeskW = view->m_nDeskH = 30000;
    }
    EXPECT_FALSE(m_renderer.AllocWorkBuffers(m_state.Get()));
    // The source itself has its usual size, so it is stored without trouble and it is the pass
    // that fails. The snapshot below needs that stored frame.
    EXPECT_EQ(Render({harness::kSourceSize, harness::kRed}), PassResult::OutOfMemory);
    RgbImage image;
    EXPECT_FALSE(m_renderer.TakeSnapshot(*m_frames.Latest(), m_state.Get(), image));
}

}  // namespace
}  // namespace orbilens
