/*
 * Derives picture sizes from the client area, the source, the lens radius and the mode. Steerable
 * views follow the client area, or the desktop size when the view is oversize, and are rounded for
 * alignment. Panorama pictures take their width from the panorama size and their height from the
 * lens radius.
 */
#include "render/cpu/cpu_layout.h"

#include <algorithm>

#include "render/core/panorama_size.h"

namespace orbilens {
namespace {

// For a layout of 1924 x 1084, a 360 view gets 960 x 704 (1084 / 1.538 rounds to 705, then down to
// 704) and a quad view 960 x 540. A single view keeps the layout size unrounded.
Size OversizeSubViewSize(Size layout, ViewMode mode) {
    constexpr double kHeightPerPanelHeight = 1.538;
    if (mode == ViewMode::Single) return layout;
    const int height = mode == ViewMode::Panorama360 ? Truncate(layout.height / kHeightPerPanelHeight + 0.5)
                                                     : layout.height / 2;
    return {RoundDownTo4(layout.width / 2), RoundDownTo4(height)};
}

}  // namespace

Size ChooseLayoutSize(Size screen, Size source, Size client) {
    const Size desktop{screen.width + kDesktopMargin, screen.height + kDesktopMargin};
    const auto isLarger = [](Size a, Size b) { return a.width > b.width && a.height > b.height; };
    // The desktop size needs both comparisons to hold in width and height alike. Otherwise each
    // side takes the larger value: source 1280 x 960 with client 1600 x 500 gives 1600 x 960.
    if (isLarger(source, desktop) && isLarger(desktop, client)) return desktop;
    return {std::max(source.width, client.width), std::max(source.height, client.height)};
}

Size SubViewSize(const ViewState& view, ViewMode mode) {
    if (view.IsOversize()) return OversizeSubViewSize({view.m_nDeskW, view.m_nDeskH}, mode);

    // Half the client width, rounded to the nearest multiple of 4: 805 gives 4 * (809 / 8) = 404.
    const int halfWidth = 4 * ((view.m_nClientW + 4) / 8);
    const auto height = [&](int units) { return RoundDownTo4(Truncate(view.PixelsDown(units) + 0.5)); };
    if (mode == ViewMode::Single) return {2 * halfWidth, height(view.RefH())};
    return {halfWidth, height(mode == ViewMode::Panorama360 ? view.PanelRefH() : view.RefH() / 2)};
}

int PanoramaWidth(const ViewState& view) {
    constexpr Size kSmallSourcePanorama{1440, 720};
    const Size panorama =
        ChoosePanoramaSize(kSmallSourcePanorama, {.mode = view.m_nModeCode,
                                                  .sourceWidth = view.m_nSrcW,
                                                  .clientWidth = view.m_nClientW,
                                                  .playbackHost = view.m_bPlaybackHost,
                                                  .tracking = view.m_bTracking || view.m_bCpiStrip,
                                                  .rgbInput = view.m_bRgbInput});
    // A wall camera sees half the horizon.
    return view.m_nMountType == Mount::Wall ? panorama.height : panorama.width;
}

// A wall strip is a quarter shorter because PanoramaChannel::RenderStrip skips the first Lr / 4
// rows of the table.
Size StripSize(const ViewState& view) {
    const int radius = view.m_LensCircle.Lr;
    return {PanoramaWidth(view), view.m_nMountType == Mount::Wall ? Truncate(0.75 * radius) : radius};
}

Size Dual180Size(const ViewState& view) {
    const int radius = view.m_LensCircle.Lr;
    if (view.m_nMountType == Mount::Wall) return {PanoramaWidth(view), radius};
    return {PanoramaWidth(view) / 2, Truncate(0.8 * radius)};
}

}  // namespace orbilens
