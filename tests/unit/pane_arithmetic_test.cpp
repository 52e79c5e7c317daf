// The plain arithmetic behind node panes, the picture-in-picture, the drag box and the pair.
#include <gtest/gtest.h>

#include "render/gpu/fisheye_v2.h"
#include "viewer/panes/box_zoom.h"
#include "viewer/panes/pane_rules.h"
#include "viewer/panes/pip_aim.h"
#include "viewer/pptz/pptz_position.h"

namespace orbilens {
namespace {

ViewState SingleView(Mount mount = Mount::Ceiling) {
    return {.m_nSrcW = 1280,
            .m_nSrcH = 960,
            .m_LensCircle = {480, 640, 400, 400},
            .m_nMountType = mount,
            .m_nClientW = 640,
            .m_nClientH = 480,
            .m_nModeCode = ViewMode::Single};
}

TEST(PaneRules, APointLandsOnThePartOfTheCanvasThatThePaneShows) {
    EXPECT_EQ(MapToCanvas(PaneMode::Quad, 4, {384, 210}, {100, 50}), (Point{484, 260}));
    EXPECT_EQ(MapToCanvas(PaneMode::Panorama360, 3, {768, 140}, {0, 70}), (Point{0, 350}));
    EXPECT_EQ(MapToCanvas(PaneMode::Dual180, 2, {384, 210}, {10, 10}), (Point{20, 220}));
    EXPECT_EQ(MapToCanvas(PaneMode::Paired, 2, {384, 210}, {10, 10}), (Point{20, 20}));
    EXPECT_EQ(MapToCanvas(PaneMode::Quad, 1, {0, 210}, {0, 10}), std::nullopt);
}

TEST(SourceGeometry, AnglesRunClockwiseFromTheLeftAlsoOnTheAxes) {
    const std::pair<Point, int> cases[] = {{{220, 240}, 0},    {{220, 140}, 449},  {{320, 140}, 900},
                                           {{420, 240}, 1800}, {{320, 340}, 2700}, {{320, 240}, 0}};
    for (const auto& [point, angle] : cases) {
        EXPECT_EQ(PolarFromViewPoint(SingleView(), {640, 480}, point)->angle, angle);
    }
    // Stretching the picture changes neither the direction nor the part of the radius.
    const PolarPoint stretched = *PolarFromViewPoint(SingleView(), {1280, 480}, {440, 140});
    EXPECT_EQ(stretched.angle, 449);
    EXPECT_NEAR(stretched.Ratio(), 0.707, 0.005);
}

TEST(PipAim, IgnoresAPointWhereThereIsNoLensOrNoWindow) {
    for (const Mount mount : {Mount::Ceiling, Mount::Wall, Mount::Ground}) {
        for (const auto& [Lr, area] :
             {std::pair{0, Size{640, 480}}, {50, {640, 480}}, {400, {0, 0}}, {400, {3, 3}}}) {
            ViewState view = SingleView(mount);
            view.m_LensCircle.Lr = Lr;
            EXPECT_FALSE(AimPtzAtSourcePoint(view, area, {1, 1}));
        }
    }
}

TEST(BoxZoom, TheWidthSetsTheZoomAndThePlaceTheDirection) {
    const struct {
        Point press;
        int halfWidth;
        FEGPUView gpu;
        int cpuZoom;
    } cases[] = {
        {{320, 240}, 320, {.zoom = 0}, 0},
        {{320, 240}, 900, {.zoom = 0}, 0},
        {{320, 240}, 80, {.zoom = 480}, 45},
        {{480, 120}, 10, {.pan = 200, .tilt = -75, .zoom = 400}, 20},
    };
    for (const auto& test : cases) {
        ViewState view = SingleView();
        view.m_GpuViews[kGpuSingle].zoom = 400;
        view.Cpu(SubView::Single).G_Img_scale = 20;
        for (const bool gpu : {true, false}) {
            g_bGpuReady = gpu;
            DragBoxZoom(view, {nullptr, {640, 480}, test.press, test.halfWidth});
        }
        EXPECT_EQ(view.m_GpuViews[kGpuSingle], test.gpu);
        EXPECT_EQ(view.Cpu(SubView::Single).G_Img_scale, test.cpuZoom);
    }
}

TEST(PptzPosition, OfAPanoramaPoint) {
    constexpr Size kArea{720, 300};
    EXPECT_EQ(PptzFrom360View(Mount::Ceiling, kArea, {0, 0}), (PptzDirection{266, 962}));
    EXPECT_EQ(PptzFrom360View(Mount::Ceiling, kArea, {720, 180}), (PptzDirection{266, 506}));
    EXPECT_EQ(PptzFrom360View(Mount::Ground, kArea, {180, 300}), (PptzDirection{16, 962}));
    EXPECT_EQ(PptzFrom360View(Mount::Wall, kArea, {180, 100}), (PptzDirection{516, 0}));
    EXPECT_EQ(PptzFrom360View(Mount::Ceiling, {}, {}), std::nullopt);
}

TEST(PptzPosition, OfAFisheyePoint) {
    EXPECT_EQ(PptzFromPolar({0, 0, 100}, 0, kRimOfFisheyeView), (PptzDirection{266, 0}));
    EXPECT_EQ(PptzFromPolar({0, 150, 100}, 900, kRimOfFisheyeView), (PptzDirection{516, 962}));
    EXPECT_EQ(PptzFromPolar({0, 100, 100}, -1000, kRimOfPip), (PptzDirection{989, 965}));
    EXPECT_EQ(StepPptzZoom(800, -1, kPptzZoomLimit), 500);
}

}  // namespace
}  // namespace orbilens
