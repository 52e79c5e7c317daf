// What a panomorph view is made of. The numbers are stored in settings files.
#pragma once

namespace panomorph {

enum class ViewType {
    Ptz,   // one view that pans, tilts and zooms
    Quad,  // four of them: 1 top left, 2 top right, 3 bottom left, 4 bottom right
    Peri,  // the panorama: two halves of a turn that pan, or from a wall one half that stands still
};

enum class CameraPosition { Wall, Ceiling, Ground };

constexpr int kMaxViews = 4;

constexpr int ViewCount(ViewType type) {
    return type == ViewType::Quad ? kMaxViews : 1;
}

// Where a view looks, in degrees.
struct Pose {
    float pan = 0;   // to the right of the frame's top, or on a wall of the lens axis
    float tilt = 0;  // above the horizon
    float zoom = 0;  // the angle across the view's width

    bool operator==(const Pose&) const = default;
};

}  // namespace panomorph
