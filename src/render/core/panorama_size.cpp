/*
 * Chooses the size of a panorama picture from the width of the client area, and leaves the current
 * size alone for other view modes and for small sources.
 */
#include "render/core/panorama_size.h"

namespace orbilens {
namespace {

constexpr int kSmallSourceWidth = 1280;
constexpr int kFullWidth = 2880;

struct WidthBand {
    int maxClientWidth;
    int width360;
    int width360Tracking;
    int width180;
    int height;
};

// Has to stay sorted by maxClientWidth, because the first band that is wide enough wins. A client
// 800 wide falls into the 1080 band: 1080 x 1080 for the 360-degree view, 1440 x 1080 while
// tracking.
constexpr WidthBand kWidthBands[] = {
    {360, 360, 720, 720, 360},       //
    {720, 720, 720, 1440, 720},      //
    {1080, 1080, 1440, 1440, 1080},  //
    {1440, 1440, 1440, 2160, 1440},  //
    {1800, 1800, 2160, 2160, 1440},  //
    {2160, 2160, 2160, 2880, 1440},
};

}  // namespace

Size ChoosePanoramaSize(Size current, const PanoramaDemand& demand) {
    const bool dual180 = demand.mode == ViewMode::Dual180;
    if (demand.sourceWidth <= kSmallSourceWidth || (!dual180 && demand.mode != ViewMode::Panorama360))
        return current;

    for (const WidthBand& band : kWidthBands) {
        if (demand.playbackHost || demand.clientWidth > band.maxClientWidth) continue;
        return {dual180           ? band.width180
                : demand.tracking ? band.width360Tracking
                                  : band.width360,
                band.height};
    }
    // Reached by a playback host at any client width, and otherwise by clients wider than 2160.
    return {kFullWidth, dual180 && !demand.rgbInput ? 2160 : 1440};
}

}  // namespace orbilens
