// What tells the seven steerable views apart. All else about them is one routine.
#pragma once

#include <cstddef>

#include "render/present/picture_sink.h"
#include "render/view_state.h"

namespace orbilens {

struct SubViewTraits {
    SubView id;
    ViewMode mode;
    Tile tile;
    Quarter quarter;           // the single view counts as the upper left one
    int panOffset;             // in quarter degrees
    const char* rebuildTrace;  // the quad mode adds the width
};

inline constexpr SubViewTraits kSubViews[kSubViewCount] = {
    {SubView::QuadLu, ViewMode::Quad, Tile::QuadLu, Quarter::UpperLeft, 0, "\nZorim__Quad__LU~~~~"},
    {SubView::QuadRu, ViewMode::Quad, Tile::QuadRu, Quarter::UpperRight, 90, "Zorim__Quad__RU~~~~"},
    {SubView::QuadLd, ViewMode::Quad, Tile::QuadLd, Quarter::LowerLeft, 180, "Zorim__Quad__LD~~~~"},
    {SubView::QuadRd, ViewMode::Quad, Tile::QuadRd, Quarter::LowerRight, 270, "Zorim__Quad__RD~~~~"},
    {SubView::PanoLu, ViewMode::Panorama360, Tile::PanelLeft, Quarter::UpperLeft, 468,
     "Zorim__360PTZ__LU~~~~"},
    {SubView::PanoRu, ViewMode::Panorama360, Tile::PanelRight, Quarter::UpperRight, 468,
     "Zorim__360PTZ__RU~~~~"},
    {SubView::Single, ViewMode::Single, Tile::Single, Quarter::UpperLeft, 90, "Zorim__PTZ__Calibration~~~~"},
};

constexpr const SubViewTraits& TraitsOf(SubView subView) {
    return kSubViews[static_cast<size_t>(subView)];
}

// On a wall this zoom is the widest view.
constexpr int kWallBaseZoom = 10;

// Whether the view's place shows the source picture instead.
inline bool ShowsSource(const ViewState& view, SubView subView) {
    return (subView == SubView::QuadRu && view.m_nShowSrc == 2) ||
           (subView == SubView::Single && view.m_nShowSrc == 4);
}

// Whether a drag in another view holds this one still.
inline bool IsHeldStill(const ViewState& view, SubView subView) {
    return subView != SubView::Single && !view.m_drag.IsActive(TraitsOf(subView).quarter);
}

}  // namespace orbilens
