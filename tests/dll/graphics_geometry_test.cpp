// The pixels of the graphics path against the harness's own calculation.
#include "dll/harness/harness.h"

namespace harness {
namespace {

using GraphicsGeometry = DllTest;

constexpr Rect kPlace = kEmulated ? Rect{0, 0, 320, 240} : Rect{0, 0, 640, 480};

// Off the centre, and so large that the frame cuts it at the bottom.
constexpr FELensCircle kCircle = {.u = 520, .v = 610, .Lr = 500, .Sr = 500};

// Every view looks somewhere else, and some try to look past the limits of their mount.
GraphicsModel SteeredModel(int mount) {
    GraphicsModel model = {.source = WavePicture(kSourceSize), .circle = kCircle, .mount = mount};
    if (mount == FE_MOUNT_WALL) {
        model.quad[0] = {-850, 100, 0};
        model.quad[1] = {300, -880, 200};
        model.quad[2] = {800, 500, 450};
        model.quad[3] = {-200, 890, 700};
        model.single = {350, -200, 150};
        model.aboveStrip[0] = {-400, 150, 300};
        model.aboveStrip[1] = {890, -50, 100};
        return model;
    }
    const int outward = mount == FE_MOUNT_CEILING ? -1 : 1;
    model.quad[0] = {0, outward * 900, 0};
    model.quad[1] = {700, outward * 300, 200};
    model.quad[2] = {1800, outward * 850, 450};
    model.quad[3] = {-1100, outward * 600, 800};
    model.single = {2300, outward * 450, 150};
    model.aboveStrip[0] = {400, outward * 880, 300};
    model.aboveStrip[1] = {3000, outward * 100, 100};
    model.halfPans[0] = 450;
    model.halfPans[1] = 2250;
    return model;
}

// Region by region, so that one wrong view is not lost in the mean of a window.
void ExpectAgreement(const Picture& shown, const GraphicsModel& model, int mode) {
    const Size size = shown.Extent();
    const Picture actual = WithoutButtons(shown);
    const Picture expected = WithoutButtons(model.Window(mode, size));
    double worst = 0;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 4; ++column) {
            const Rect region = {size.width * column / 4, size.height * row / 6,
                                 size.width * (column + 1) / 4, size.height * (row + 1) / 6};
            worst = std::max(worst, Difference(actual.Crop(region), expected.Crop(region)));
        }
    }
    // The trip through YUY2 alone makes about 1.7; half a pixel of the window makes up to 6.
    EXPECT_LT(worst, 2.5) << "mount " << model.mount << ", mode " << mode << ": " << actual << ", not "
                          << expected;
}

TEST_F(GraphicsGeometry, EveryMountInEveryMode) {
    const Frame frame(WavePicture(kSourceSize));
    for (const int mount : kMounts) {
        Camera& camera = Open({.number = mount, .place = kPlace, .mount = mount});
        const GraphicsModel model = SteeredModel(mount);
        model.Store(camera.Settings());
        // The first frame brings back the stored mode, so it comes before the switches.
        camera.Push(frame);
        for (const int mode : kModes) {
            camera.SetMode(mode);
            ExpectAgreement(camera.Show(frame), model, mode);
        }
        camera.Close();
    }

    m_names.GlobalSection().Set("Global_Wall_180_View", 1);
    GraphicsModel model = SteeredModel(FE_MOUNT_WALL);
    model.tallWall180 = true;
    const Camera& camera =
        Open({.number = 3, .place = kPlace, .mount = FE_MOUNT_WALL, .mode = FE_VIEW_DUAL_180});
    model.Store(camera.Settings());
    ExpectAgreement(camera.Show(frame), model, FE_VIEW_DUAL_180);
}

TEST_F(GraphicsGeometry, ThePictureFollowsTheWindow) {
    const Frame frame(WavePicture(kSourceSize));
    GraphicsModel model = SteeredModel(FE_MOUNT_CEILING);
    // A view that is held at a limit keeps the tilt that an earlier shape of the window left it.
    for (Aim& aim : model.quad) aim.tilt /= 3;
    const Camera& camera = Open();
    model.Store(camera.Settings());

    for (const Rect place : {Rect{0, 0, 640, 480}, Rect{300, 200, 1300, 600}, Rect{50, 70, 450, 570}}) {
        camera.Move(place);
        ASSERT_EQ(ScreenArea(camera.Window()), place);
        ExpectAgreement(camera.Show(frame), model, FE_VIEW_QUAD);
    }

    // Only the right end of this window is on the screen, and it lies beyond the first back buffer.
    camera.Move({-1800, 0, 600, 400});
    const Rect onScreen = {0, 100, 600, 400};
    const Picture expected = model.Window(FE_VIEW_QUAD, {2400, 400}).Crop({1800, 100, 2400, 400});
    camera.ShowUntil(
        frame, [&](const Picture& host) { return Difference(host.Crop(onScreen), expected) < 4; },
        m_window.Handle());

    // These shapes leave no room for a perspective view and turn it away, but the panoramas must return.
    for (const Rect place : {Rect{0, 0, 0, 0}, Rect{0, 0, 1, 1}, Rect{0, 0, 3, 700}, Rect{0, 0, 700, 1}}) {
        camera.Move(place);
        camera.Push(frame);
        PumpFor(Duration(100));
    }
    camera.Move({0, 0, 640, 480});
    camera.SetMode(FE_VIEW_DUAL_180);
    ExpectAgreement(camera.Show(frame), model, FE_VIEW_DUAL_180);
}

}  // namespace
}  // namespace harness
