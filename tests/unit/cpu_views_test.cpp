// The arithmetic of the processor's views. The expected values are worked out by hand.
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "render/cpu/cpu_layout.h"
#include "render/cpu/snapshot_canvas.h"
#include "render/cpu/sub_views.h"
#include "render/cpu/view_motion.h"
#include "render/cpu/view_tables.h"
#include "render/present/tile_layout.h"

namespace orbilens {
namespace {

using enum SubView;
using enum Mount;

// A source of 1280 x 1024 in a window of 800 x 600, so that every scale factor is 1.
ViewState Viewing(SubView subView, Mount mount = Ceiling, CpuView cpu = {}) {
    // The lens circle gives the row before the column, so its centre (512, 640) is the middle of
    // the source. Only the given sub view receives cpu, and the mode is set to the one that shows
    // it.
    ViewState view;
    view.m_nSrcW = view.m_nDeskW = 1280;
    view.m_nSrcH = view.m_nDeskH = 1024;
    view.m_LensCircle = {512, 640, 500, 500};
    view.m_nClientW = 800;
    view.m_nClientH = 600;
    view.m_nMountType = mount;
    view.m_nModeCode = TraitsOf(subView).mode;
    view.Cpu(subView) = cpu;
    return view;
}

// Puts the view in the middle of a drag; the move itself is left to DragStep or AdvanceViews. The
// distances are the same for each direction, so cases differ by m_direction alone.
void Drag(ViewState& view, DragDirection direction) {
    view.m_drag.m_bMouseDown = true;
    view.m_drag.m_direction = direction;
    view.m_drag.m_nDragDX = -10;
    view.m_drag.m_nDragDY = 3;
}

TEST(CpuLayout, TheLayoutSizeIsTheDesktopOnlyBetweenALargerSourceAndASmallerWindow) {
    constexpr Size kScreen{1920, 1080};
    // The source exceeds the screen and the window does not, so the result is the screen plus 4
    // each way. In the other two cases each side is the larger of source and window: 2600 and
    // 1920, then 1366 and 960.
    EXPECT_EQ(ChooseLayoutSize(kScreen, {2560, 1920}, {800, 600}), (Size{1924, 1084}));
    EXPECT_EQ(ChooseLayoutSize(kScreen, {2560, 1920}, {2600, 600}), (Size{2600, 1920}));
    EXPECT_EQ(ChooseLayoutSize(kScreen, {1280, 960}, {1366, 768}), (Size{1366, 960}));
}

TEST(CpuLayout, SizesFollowTheWindowUntilItOutgrowsTheLayout) {
    // Half of 804 is 402 and gives a quarter 404 wide, while half of 450 is 225 and gives one 224
    // high. The single view is twice the quarter, and the snapshot takes its width but keeps the
    // window's height. The last window is wider than the layout of 1280 x 1024, so its pictures
    // are parts of the layout.
    const struct {
        Size client;
        int screenRes;
        Size quad, panel, single, snapshot;
        Rect stripTile;
    } kCases[] = {
        {{801, 601}, 4, {400, 300}, {400, 388}, {800, 600}, {800, 601}, {0, 391, 801, 666}},
        {{804, 450}, 16, {404, 224}, {404, 292}, {808, 448}, {808, 450}, {0, 293, 804, 499}},
        {{1920, 900}, 4, {640, 512}, {640, 664}, {1280, 1024}, {1280, 1024}, {0, 586, 1920, 998}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.client.width);
        ViewState view = Viewing(PanoLu);
        view.m_nClientW = c.client.width;
        view.m_nClientH = c.client.height;
        view.m_nScreenRes = c.screenRes;
        EXPECT_EQ(SubViewSize(view, ViewMode::Quad), c.quad);
        EXPECT_EQ(SubViewSize(view, ViewMode::Panorama360), c.panel);
        EXPECT_EQ(SubViewSize(view, ViewMode::Single), c.single);
        EXPECT_EQ(CpuSnapshotSize(view), c.snapshot);
        // Tiles span the exact window, 801 columns here, although two panels make only 800. The
        // strip ends below the window in each case, for instance at row 666 of 601.
        EXPECT_EQ(TileRect(Tile::Strip, view), c.stripTile);
        EXPECT_EQ(TileRect(Tile::Single, view), Rect::Of(c.client));
    }
}

TEST(ViewTables, PanAndZoomBecomeTheBuildersTerms) {
    // The window's top is the radius less half its height less Y: 524 - 90 - 50 = 384 in the first
    // case. Its left is the radius less half its width, 524 - 120 = 404, and on a wall 20 less
    // again. A wall also keeps the pan at 720 and moves the lens's column instead, 640 + 41 = 681.
    const struct {
        SubView subView;
        Mount mount;
        float sourceScale;
        bool lens170;
        int screenRes;
        int radius, column, pan;
        Rect window;
    } kCases[] = {
        {QuadRd, Ceiling, 1, false, 4, 524, 640, 311, Rect::At({404, 384}, {240, 180})},
        {QuadRu, Ground, 2, false, 16, 692, 640, 131, Rect::At({572, 575}, {240, 135})},
        {PanoLu, Ceiling, 2, true, 4, 580, 640, 509, Rect::At({460, 440}, {240, 180})},
        {QuadLu, Wall, 1, false, 4, 512, 681, 720, Rect::At({372, 372}, {240, 180})},
        {Single, Ceiling, 2, false, 4, 653, 640, 131, Rect::At({333, 363}, {640, 480})},
        {Single, Ground, 2, true, 16, 550, 640, 131, Rect::At({230, 320}, {640, 360})},
        {Single, Wall, 2, true, 4, 530, 681, 720, Rect::At({190, 240}, {640, 480})},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(&c - kCases);
        // The pan and the tilt have fractions to show that these are dropped: 41.5 counts as 41
        // and 7.9 as 7.
        ViewState view =
            Viewing(c.subView, c.mount, {.sita = 41.5f, .VP_Move = 7.9f, .Y = 50, .G_Img_scale = 20});
        view.m_fSrcScaleX = c.sourceScale;
        view.m_bLens170 = c.lens170;
        view.m_nScreenRes = c.screenRes;
        const PtzTableParams params = PtzTableFor(view, c.subView);
        EXPECT_EQ(params.lens, (LensCircle{512, c.column, c.radius}));
        EXPECT_EQ(params.pan, c.pan);
        EXPECT_EQ(params.tilt, 7);
        EXPECT_EQ(params.window, c.window);
    }
}

TEST(ViewMotion, ADragMovesAViewByItsMountAndMode) {
    using enum DragDirection;
    // Off the wall a vertical drag changes VP_Move by 3 and Y by three steps. Up on a ceiling
    // gives 50 + 3 * 245 / 55 = 63.4, cut to 63; on the ground the sign turns and 36.6 becomes 36.
    // On a wall VP_Move changes by 3 divided by the step: 3 / 1.5 = 2 in a quarter, while Y falls
    // by 4.5 to 45.
    const struct {
        SubView subView;
        Mount mount;
        DragDirection direction;
        CpuView after;
    } kCases[] = {
        // A step is 245 / 55 rows in a quarter, 240 / 45 in a panel and 230 / 45 in the single view.
        {QuadLd, Ceiling, Up, {0, 13, 63}},
        {QuadLd, Ground, Up, {0, 7, 36}},
        {QuadLd, Ceiling, Right, {18.92f, 10, 50}},
        {QuadLd, Ground, Right, {-18.92f, 10, 50}},
        {PanoRu, Ceiling, Down, {0, 7, 34}},
        {PanoRu, Ceiling, Left, {-17.14f, 10, 50}},
        {Single, Ceiling, Up, {0, 13, 65}},
        {Single, Ceiling, Right, {13.09f, 10, 50}},
        // On a wall 180 / 120, 205 / 120 and 255 / 180.
        {QuadLd, Wall, Up, {0, 8, 45}},
        {QuadLd, Wall, Right, {14.55f, 10, 50}},
        {PanoRu, Wall, Down, {0, 11.76f, 55}},
        {Single, Wall, Down, {0, 12, 54}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(&c - kCases);
        // The view starts away from zero, so that a move in either direction shows and is not
        // stopped by a limit.
        ViewState view = Viewing(c.subView, c.mount, {.VP_Move = 10, .Y = 50, .G_Img_scale = 20});
        Drag(view, c.direction);
        const CpuView moved = DragStep(view, c.subView);
        // The expected pans and tilts are rounded to two decimals, whereas Y is a whole number of
        // rows and has to match exactly.
        EXPECT_NEAR(moved.sita, c.after.sita, 0.01);
        EXPECT_NEAR(moved.VP_Move, c.after.VP_Move, 0.01);
        EXPECT_EQ(moved.Y, c.after.Y);
    }
}

TEST(ViewMotion, ALongDragEndsAtTheLimits) {
    using enum DragDirection;
    // Off the wall the lower limits are 0, where the view starts, so dragging down leaves it
    // there. A wall allows both directions, but its rows end at -123 and 135, not at equal
    // distances.
    const struct {
        SubView subView;
        Mount mount;
        DragDirection direction;
        CpuView end;
    } kCases[] = {
        {QuadLu, Ceiling, Up, {0, 45, 245}},    {QuadLu, Ceiling, Down, {0, 0, 0}},
        {QuadLu, Wall, Up, {0, -33.75f, -123}}, {QuadLu, Wall, Down, {0, 33.75f, 135}},
        {Single, Wall, Up, {0, -33, -112}},     {PanoLu, Wall, Left, {-110, 0, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(&c - kCases);
        ViewState view = Viewing(c.subView, c.mount, {.G_Img_scale = 20});
        Drag(view, c.direction);
        Swing swing = Swing::Rising;
        // Far more passes than needed: at about 13 rows a pass, the longest way of 245 rows takes
        // some 19. The rest show that the view stays at its limit.
        for (int pass = 0; pass < 200; ++pass) AdvanceViews(view, swing);
        EXPECT_EQ(view.Cpu(c.subView).sita, c.end.sita);
        EXPECT_EQ(view.Cpu(c.subView).VP_Move, c.end.VP_Move);
        EXPECT_EQ(view.Cpu(c.subView).Y, c.end.Y);
    }
}

// With 45 rows too few, a step would be -1 row, and the pan would be divided by that plus 1.
TEST(ViewMotion, AWindowFarTallerThanTheLensStillPans) {
    ViewState view = Viewing(Single);
    // The desktop is raised too, or the window would outgrow the layout and the view would be
    // sized by the layout instead.
    view.m_nClientH = view.m_nDeskH = 1900;
    Drag(view, DragDirection::Right);
    // The step is held at 0 rows, so the pan is 80 / (0 + 1) = 80 and Y does not move.
    EXPECT_EQ(DragStep(view, Single).sita, 80);
    EXPECT_EQ(DragStep(view, Single).Y, 0);
}

TEST(ViewMotion, ADragMovesOnlyItsOwnViewAndOneFromTheStripOnlyOnce) {
    Swing swing = Swing::Rising;
    ViewState view = Viewing(PanoRu);
    Drag(view, DragDirection::Up);
    view.m_drag.m_bViewActive = {false, true, false, false};
    // This flag marks the drag as one from the strip. The second pass must then add nothing, so
    // VP_Move ends at 3 and not at 6.
    view.m_drag.m_bViewSelected = true;
    AdvanceViews(view, swing);
    AdvanceViews(view, swing);
    for (const SubViewTraits& traits : kSubViews)
        EXPECT_EQ(view.Cpu(traits.id).VP_Move, traits.id == PanoRu ? 3 : 0);

    // The mouse is still down from the drag above, so the first pass in this mode moves the angle
    // by 8. After the release the second pass leaves it alone.
    view.m_nModeCode = ViewMode::Dual180;
    view.m_drag.m_direction180 = DragDirection::Left;
    AdvanceViews(view, swing);
    view.m_drag.m_bMouseDown = false;
    AdvanceViews(view, swing);
    EXPECT_EQ(view.m_nPanAngle180, -8);
}

TEST(ViewMotion, AutomaticPanningTurnsTheFirstViewUnlessPaused) {
    // The step is 4 divided by the speed for 1, 2 and 4, and a speed of 3 does not move the view
    // at all.
    for (const auto& [speed, step] : {std::pair{1, 4}, {2, 2}, {4, 1}, {3, 0}}) {
        // A pan that has gone on for days.
        ViewState view = Viewing(QuadLu, Ground, {.sita = -1440.0f * 5000});
        view.m_bAutoPan = true;
        view.m_nAutoPanSpeed = speed;
        Swing swing = Swing::Rising;
        AdvanceViews(view, swing);
        view.m_bPause = true;
        AdvanceViews(view, swing);
        // The start of -7,200,000 is 5000 whole turns of 1440, and these have to be gone from the
        // result. A float still holds that number exactly, so even a step of 1 is not lost.
        EXPECT_EQ(view.Cpu(QuadLu).sita, -step);
        EXPECT_EQ(view.Cpu(QuadRu).sita, 0);
    }
}

TEST(ViewMotion, OnAWallAutomaticPanningSwingsToAndFro) {
    // The reach of a quarter and a panel is the limit at which a drag on a wall ends too; the
    // single view turns round earlier.
    for (const auto& [subView, reach] : {std::pair{QuadLu, 110}, {PanoLu, 110}, {Single, 91}}) {
        ViewState view = Viewing(subView, Wall, {.G_Img_scale = 20});
        view.m_bAutoPan = true;
        view.m_nAutoPanSpeed = 4;
        // The direction is kept here between passes, so one variable has to serve the whole run.
        Swing swing = Swing::Rising;
        std::vector<float> pans;
        // At a step of 1, going up to 110 and down to -110 takes 110 + 220 = 330 passes. The
        // remaining 20 show that the view turns round at the lower end as well, which the last
        // check below relies on.
        for (int pass = 0; pass < 350; ++pass) {
            AdvanceViews(view, swing);
            pans.push_back(view.Cpu(subView).sita);
        }
        EXPECT_EQ(pans.front(), 1);
        EXPECT_EQ(std::ranges::max(pans), reach);
        EXPECT_EQ(std::ranges::min(pans), -reach);
        EXPECT_GT(pans.back(), -reach);
    }
}

}  // namespace
}  // namespace orbilens
