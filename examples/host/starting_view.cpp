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
    {"QuadRu", {{900, -560, 100}, {0, 350, 100}, {2700, 560, 100}}},
    {"QuadLd", {{2700, -560, 100}, {-450, 0, 250}, {900, 560, 100}}},
    {"QuadRd", {{1800, -560, 100}, {450, 0, 250}, {0, 560, 100}}},
    {"PTZ", {{200, -525, 0}, {150, 0, 0}, {2000, 525, 0}}},
    {"Lu360", {{0, -520, 200}, {0, 0, 300}, {1800, 520, 200}}},
    {"Ru360", {{900, -520, 200}, {450, 0, 250}, {2700, 520, 200}}},
};

// Where the upper half of the 180-degree view begins, by FE_MOUNT_*: in a corner, so that no wall is cut.
constexpr int kUpperHalfPans[] = {450, 0, 2250};
constexpr int kHalfTurn = 1800;

// The file holds a set of views for each frame size.
std::string GraphicsKeyPrefix(Size frameSize) {
    if (frameSize.width == 1280) return "1MGPU_";
    if (frameSize.width == 1440) return "2MGPU_";
    if (frameSize.width == 2048 && frameSize.height == 1944) return "3MGPU_";
    if (frameSize.width == 2560) return "5MGPU_";
    return std::to_string(frameSize.width) + "_GPU_";
}

void ArrangeGraphicsViews(CameraSettings& settings, int mount, Size frameSize) {
    const std::string prefix = GraphicsKeyPrefix(frameSize);
    for (const auto& [name, aims] : kGraphicsViews) {
        settings.Write(prefix + name + "Pan", aims[mount].pan);
        settings.Write(prefix + name + "Tilt", aims[mount].tilt);
        settings.Write(prefix + name + "Zoom", aims[mount].zoom);
    }
    settings.Write(prefix + "Top180Pan", kUpperHalfPans[mount]);
    settings.Write(prefix + "Down180Pan", (kUpperHalfPans[mount] + kHalfTurn) % (2 * kHalfTurn));
}

}  // namespace

void WriteStartingView(CameraSettings settings, const Options& options, Size frameSize) {
    // Views that were saved under another mount would point anywhere.
    if (settings.Read("CameraPos_Flag") != options.mount) {
        ArrangeGraphicsViews(settings, options.mount, frameSize);
        settings.Write("CameraPos_Flag", options.mount);
    }
    if (options.useGraphics) settings.Write("Local_HardWare_SpeedUp", *options.useGraphics);
    if (options.viewMode) {
        for (const ViewMode& mode : kViewModes)
            settings.Write(mode.settingsKey, mode.value == options.viewMode);
    }
}

}  // namespace host
