#include "starting_view.h"

#include "view_modes.h"

namespace host {
namespace {

// Pan and tilt in tenths of a degree; zoom from 0 (100 degrees wide) to 800 (20 degrees).
struct Aim {
    int pan;
    int tilt;
    int zoom;
};

struct GraphicsView {
    const char* name;
    Aim aims[3];  // by FE_MOUNT_*
};

constexpr GraphicsView kGraphicsViews[] = {
    {"QuadLu", {{0, -560, 100}, {0, 0, 300}, {1800, 560, 100}}},
    {"QuadRu", {{900, -560, 100}, {0, 250, 0}, {2700, 560, 100}}},
    {"QuadLd", {{2700, -560, 100}, {-520, 0, 350}, {900, 560, 100}}},
    {"QuadRd", {{1800, -560, 100}, {520, 0, 350}, {0, 560, 100}}},
    {"PTZ", {{200, -525, 0}, {150, 0, 0}, {2000, 525, 0}}},
    {"Lu360", {{0, -520, 200}, {0, 0, 300}, {1800, 520, 200}}},
    {"Ru360", {{900, -520, 200}, {520, 0, 350}, {2700, 520, 200}}},
};

// Where the upper half of the 180-degree view begins, by FE_MOUNT_*: in a corner, so that no wall is cut.
constexpr int kUpperHalfPans[] = {450, 0, 2250};
constexpr int kHalfTurn = 1800;

// The processor path aims with a window on the undistorted plane. Its pan is in quarter degrees from each
// view's own zero, and on a wall in pixels.
struct Window {
    int pan;
    int zoom;
    int keystone;
    int offset;  // from the lens axis, in pixels
};

struct ProcessorView {
    const char* mode;
    const char* place;
    const char* placeInCapitals;
    Window windows[3];  // by FE_MOUNT_*
};

constexpr ProcessorView kProcessorViews[] = {
    {"M1_", "Lu", "LU", {{0, 15, 42, 160}, {0, 30, 0, 0}, {0, 15, 42, 160}}},
    {"M1_", "Ru", "RU", {{270, 15, 42, 160}, {0, 20, 20, 60}, {990, 15, 42, 160}}},
    {"M1_", "Ld", "LD", {{900, 15, 42, 160}, {-130, 28, 0, 0}, {180, 15, 42, 160}}},
    {"M1_", "Rd", "RD", {{450, 15, 42, 160}, {130, 28, 0, 0}, {450, 15, 42, 160}}},
    {"M2_", "Lu", "LU", {{972, 15, 42, 160}, {0, 30, 0, 0}, {972, 15, 42, 160}}},
    {"M2_", "Ru", "RU", {{1332, 15, 42, 160}, {130, 28, 0, 0}, {612, 15, 42, 160}}},
    {"M5_", "Ru", "RU", {{1350, 35, 45, 260}, {0, 45, 0, 0}, {1350, 35, 45, 260}}},
};

// The file holds a set of views for each frame size and path.
struct KeyPrefixes {
    std::string graphics;
    std::string processor;
};

KeyPrefixes PrefixesFor(Size frameSize) {
    if (frameSize.width == 1280) return {"1MGPU_", ""};
    if (frameSize.width == 1440) return {"2MGPU_", "2M_"};
    if (frameSize.width == 2048 && frameSize.height == 1944) return {"3MGPU_", "3M_"};
    if (frameSize.width == 2560) return {"5MGPU_", "5M_"};
    const std::string width = std::to_string(frameSize.width);
    return {width + "_GPU_", width + "_"};
}

void ArrangeGraphicsViews(CameraSettings& settings, int mount, const std::string& prefix) {
    for (const auto& [name, aims] : kGraphicsViews) {
        settings.Write(prefix + name + "Pan", aims[mount].pan);
        settings.Write(prefix + name + "Tilt", aims[mount].tilt);
        settings.Write(prefix + name + "Zoom", aims[mount].zoom);
    }
    settings.Write(prefix + "Top180Pan", kUpperHalfPans[mount]);
    settings.Write(prefix + "Down180Pan", (kUpperHalfPans[mount] + kHalfTurn) % (2 * kHalfTurn));
}

void ArrangeProcessorViews(CameraSettings& settings, int mount, const std::string& prefix) {
    for (const auto& [mode, place, placeInCapitals, windows] : kProcessorViews) {
        settings.Write(prefix + mode + mode + place + "_sita", windows[mount].pan);
        settings.Write(prefix + mode + "G_Img_scale_" + placeInCapitals, windows[mount].zoom);
        settings.Write(prefix + mode + "VP_Move_" + place, windows[mount].keystone);
        settings.Write(prefix + mode + "viewRct_" + place + "_Y", windows[mount].offset);
    }
}

}  // namespace

void WriteStartingView(CameraSettings settings, const Options& options, Size frameSize) {
    // Views that were saved under another mount would point anywhere.
    if (settings.Read("CameraPos_Flag") != options.mount) {
        const KeyPrefixes prefixes = PrefixesFor(frameSize);
        ArrangeGraphicsViews(settings, options.mount, prefixes.graphics);
        ArrangeProcessorViews(settings, options.mount, prefixes.processor);
        settings.Write("CameraPos_Flag", options.mount);
    }
    if (options.useGraphics) settings.Write("Local_HardWare_SpeedUp", *options.useGraphics);
    if (options.viewMode) {
        for (const ViewMode& mode : kViewModes)
            settings.Write(mode.settingsKey, mode.value == options.viewMode);
    }
}

void WritePanomorphStartingView(CameraSettings settings, const Options& options) {
    // By FE_MOUNT_*. Angles are in degrees, and are stored with 10000 added.
    constexpr int kPositions[] = {1, 0, 2};
    constexpr int kQuadPans[][4] = {{0, 90, -90, 180}, {-30, 30, -30, 30}, {0, 90, -90, 180}};
    constexpr int kQuadTilts[] = {20, 20, -20, -20};
    constexpr int kAngleBias = 10000;
    if (settings.Read("currentCameraPosition") != kPositions[options.mount]) {
        for (int view = 0; view < 4; ++view) {
            const int tilt = options.mount == FE_MOUNT_WALL ? kQuadTilts[view] : 0;
            settings.Write("pan" + std::to_string(view + 1), kAngleBias + kQuadPans[options.mount][view]);
            settings.Write("tilt" + std::to_string(view + 1), kAngleBias + tilt);
        }
        settings.Write("currentCameraPosition", kPositions[options.mount]);
    }
    if (options.viewMode || !settings.Read("currentViewType")) {
        const int mode = options.viewMode.value_or(FE_VIEW_QUAD);
        settings.Write("currentViewType", mode == FE_VIEW_SINGLE ? 0 : mode == FE_VIEW_QUAD ? 1 : 2);
    }
}

}  // namespace host
