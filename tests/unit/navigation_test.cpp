// The arithmetic of steering and the contents of the popup, without a window.
#include <string>

#include <gtest/gtest.h>

#include "render/gpu/fisheye_v2.h"
#include "viewer/menu/popup_menu.h"
#include "viewer/navigation/aiming.h"
#include "viewer/navigation/auto_pan.h"
#include "viewer/navigation/drag.h"
#include "viewer/navigation/hit_test.h"
#include "viewer/navigation/zoom.h"
#include "viewer/view_edits.h"

namespace orbilens {
namespace {

// Gives a state of 800 x 600 and also sets the global g_bGpuReady, which stays set after the test.
ViewState View(ViewMode mode, bool onGpu, Mount mount = Mount::Ceiling) {
    g_bGpuReady = true;
    ViewState view;
    view.m_nClientW = 800;
    view.m_nClientH = 600;
    view.m_nModeCode = mode;
    view.m_bGpuPath = onGpu;
    view.m_nMountType = mount;
    return view;
}

TEST(HitTest, APanesPointLandsInItsOwnViewWhateverTheViewersSize) {
    for (const Size size : {Size{768, 420}, Size{333, 251}, Size{1920, 1080}}) {
        for (const bool onGpu : {false, true}) {
            ViewState view = View(ViewMode::Quad, onGpu);
            view.m_nClientW = size.width;
            view.m_nClientH = size.height;
            // Points are given on a 768 x 420 canvas and mapped to the viewer's own size before
            // the hit test. The quarters meet in its middle, so (383, 209) and (384, 210) fall
            // into opposite ones.
            const auto hit = [&view](Point canvas) {
                return QuadHitTest(view, FromNodeCanvas(view, canvas));
            };
            EXPECT_EQ(hit({383, 209}), Quarter::UpperLeft);
            EXPECT_EQ(hit({384, 210}), Quarter::LowerRight);
            EXPECT_EQ(hit({767, 419}), Quarter::LowerRight);
            view.m_nModeCode = ViewMode::Panorama360;
            // In this mode the strip starts at row 280, so 279 is the last row of the upper views.
            EXPECT_EQ(hit({384, 279}), Quarter::UpperRight);
            EXPECT_TRUE(IsInStrip(view, FromNodeCanvas(view, {0, 280})));
        }
    }
}

TEST(Drag, ItsSpeedAndDirectionComeFromTheDominantAxis) {
    ViewState view = View(ViewMode::Quad, false);
    BeginDrag(view, {400, 300});
    // The second argument is an offset from the start, not a position. 100 across gives a speed of
    // 20 here, while -100 gives -10 in Dual180. {100, -150} still counts as Right; with 10 across
    // it turns to Up.
    UpdateDrag(view, {100, -150});
    EXPECT_EQ(view.m_drag.m_nDragDX, 20);
    EXPECT_EQ(view.m_drag.m_direction, DragDirection::Right);
    EXPECT_EQ(view.m_drag.m_bViewActive, (std::array{false, true, false, false}));
    UpdateDrag(view, {10, -150});
    EXPECT_EQ(view.m_drag.m_direction, DragDirection::Up);

    view = View(ViewMode::Dual180, false);
    BeginDrag(view, {400, 300});
    UpdateDrag(view, {-100, 20});
    EXPECT_EQ(view.m_drag.m_nDragDX, -10);
    EXPECT_EQ(view.m_drag.m_direction180, DragDirection::Left);
    EXPECT_EQ(view.m_nPanAngle180, -4);

    view = View(ViewMode::Single, false, Mount::Ground);
    UpdateDrag(view, {50, 0});
    EXPECT_EQ(view.Cpu(SubView::Single).sita, -1);
}

TEST(Zoom, TheWheelsLimitsDependOnModeMountAndTracking) {
    const struct {
        ViewMode mode;
        bool onGpu;
        Mount mount;
        int lowest, highest;
    } kCases[] = {
        {ViewMode::Single, false, Mount::Ground, 0, 88},
        {ViewMode::Single, false, Mount::Wall, 10, 70},
        {ViewMode::Quad, false, Mount::Wall, 10, 44},
        {ViewMode::Panorama360, false, Mount::Ceiling, 0, 25},
        {ViewMode::Panorama360, true, Mount::Wall, 0, 500},
        {ViewMode::Single, true, Mount::Ceiling, 0, 800},
    };
    for (const auto& limits : kCases) {
        ViewState view = View(limits.mode, limits.onGpu, limits.mount);
        view.m_bTracking = true;
        view.m_drag.m_nActiveView = Quarter::UpperRight;
        const SubView subView = view.ActiveSubView().value();
        // A reference into the GPU or CPU record, so it follows the zooming below.
        const int& zoom =
            limits.onGpu ? view.m_GpuViews[GpuRecordOf(subView)].zoom : view.Cpu(subView).G_Img_scale;
        // 24000 is 200 wheel notches of 120, enough to run into the limit.
        ZoomByWheel(view, 24000);
        EXPECT_EQ(zoom, limits.highest);
        ZoomByWheel(view, -24000);
        EXPECT_EQ(zoom, limits.lowest);
    }
}

TEST(Aiming, ItNeverDividesByZero) {
    for (const Mount mount : {Mount::Ceiling, Mount::Wall, Mount::Ground}) {
        ViewState view = View(ViewMode::Panorama360, false, mount);
        view.m_LensCircle.Lr = 50;
        AimViewAtTarget(view, SubView::PanoRu, {100, 500});
        EXPECT_EQ(view.Cpu(SubView::PanoRu).sita, 0);

        view = View(ViewMode::Panorama360, true, mount);
        view.m_nClientH = 2;
        AimViewAtTarget(view, SubView::PanoRu, {100, 2});
        EXPECT_EQ(view.m_GpuViews[kGpuPanoRu], FEGPUView{});
    }
}

TEST(AutoPan, OnAWallItTurnsAtBothEndsEvenIfNothingIsDrawn) {
    ViewState view = View(ViewMode::Single, true, Mount::Wall);
    // This toggle starts the pan and the same call at the end stops it, after which the step
    // returns false.
    ToggleAutoPan(view, kAutoPanHigh);
    GpuAutoPan pan;
    std::vector<int> ends;
    for (int tick = 0; tick < 1200; ++tick) {
        pan.GpuAutoPanStep(view);
        const int now = view.m_GpuViews[kGpuSingle].pan;
        // Notes an end once, however many ticks the pan rests there. A pan beyond 900 would be
        // noted too and fail the comparison.
        if (std::abs(now) >= 900 && (ends.empty() || ends.back() != now)) ends.push_back(now);
    }
    EXPECT_EQ(ends, (std::vector{900, -900, 900}));
    ToggleAutoPan(view, kAutoPanHigh);
    EXPECT_FALSE(pan.GpuAutoPanStep(view));
}

TEST(Mounts, OnlyCeilingAndGroundTurnTheTiltsOver) {
    ViewState view = View(ViewMode::Quad, true, Mount::Ground);
    // The assignment yields the field itself, so `tilt` follows later changes.
    const int& tilt = view.m_GpuViews[kGpuPanoRu].tilt = 300;
    // Ground to Ceiling turns 300 into -300. Ceiling again, then Wall, then Ground from Wall leave
    // it alone, so it takes a direct change between the two to flip it.
    for (const Mount mount : {Mount::Ceiling, Mount::Ceiling, Mount::Wall, Mount::Ground}) {
        ChangeMount(view, mount);
        EXPECT_EQ(tilt, -300);
    }
    // 10 is the wall's lowest zoom in the table above, and it remains after the change back to
    // ground.
    EXPECT_EQ(view.Cpu(SubView::Single).G_Img_scale, 10);
}

// The ids' last two digits, with * for a tick, ! for grey and brackets around a submenu.
std::string Outline(const std::vector<MenuEntry>& entries) {
    // Submenus are written by recursion, without their own id. The flags serve as repeat counts,
    // so an item 30 that is ticked and greyed becomes 30*!.
    std::string text;
    for (const MenuEntry& entry : entries) {
        if (!text.empty()) text += ' ';
        text += entry.items.empty() ? std::to_string(entry.id % 100) : '[' + Outline(entry.items) + ']';
        text += std::string(entry.ticked, '*') + std::string(entry.greyed, '!');
    }
    return text;
}

TEST(Popup, ItsItemsFollowTheState) {
    // Each case starts from a fresh GPU state, changes it through `prepare` and compares the whole
    // outline, so a missing, added or reordered entry fails.
    const struct {
        ViewMode mode;
        void (*prepare)(ViewState&);
        const char* outline;
    } kCases[] = {
        {ViewMode::Quad, [](ViewState& view) { view.m_nAutoPanSpeed = 1; },
         "8 [11* 12 13 26] [53* 54 56] [27 28 29] [45 46] 30 67! 32"},
        {ViewMode::Panorama360,
         [](ViewState& view) {
             // With these three off, 8, 54 and 56 are absent from the outline.
             view.m_bAlignEnabled = view.m_bCamPosVisible = view.m_bAutoPanVisible = false;
         },
         "[11 12* 13 26] [53*] [45 46] 30! [61 62] 67! 32"},
        {ViewMode::Dual180, [](ViewState&) {}, "8 [11 12 13* 26] [53* 54 56] [45 46]! 30! 67! 32"},
        {ViewMode::Single, [](ViewState& view) { view.m_nShowSrc = 4; },
         "8 [11 12 13 26*] [53* 54 56] [27! 28! 29!] [45 46] 30*! 67 65 32"},
        {ViewMode::Quad, [](ViewState& view) { view.bPPTZGroup = true; }, "8 [68 69] [53* 56]"},
        {ViewMode::Quad,
         [](ViewState& view) {
             // In Fisheye, 68 gets the tick and the submenu with 53 and 56 disappears.
             view.bPPTZGroup = true;
             view.m_nPptzMode = PptzMode::Fisheye;
         },
         "8 [68* 69]"},
    };
    for (const auto& state : kCases) {
        ViewState view = View(state.mode, true);
        state.prepare(view);
        EXPECT_EQ(Outline(BuildPopupMenu(view, {.trackerLoaded = true}).items), state.outline);
    }
}

}  // namespace
}  // namespace orbilens
