// What the fisheye camera of a pair shows, in place of its view mode.
#pragma once

#include "render/present/pane_table.h"
#include "render/view_state.h"

namespace orbilens {

// In the viewer's own window. The link's angles are those of the graphics card's panorama, so the
// processor always shows the fisheye picture. So does a window that is too small for views.
inline PptzMode PairPicture(const ViewState& view) {
    const bool panorama =
        view.m_nPptzMode == PptzMode::Panorama360 && view.IsOnGpu() && !view.ShowsLowResSource();
    return panorama ? PptzMode::Panorama360 : PptzMode::Fisheye;
}

// In the panes of a group; Off where it shows nothing.
inline PptzMode PairPicture(const ViewState& view, int group) {
    constexpr int kFisheyeGroup = 2;
    if (group == kWholePictureGroup) return view.IsOnGpu() ? PptzMode::Panorama360 : PptzMode::Fisheye;
    return group == kFisheyeGroup ? PptzMode::Fisheye : PptzMode::Off;
}

}  // namespace orbilens
