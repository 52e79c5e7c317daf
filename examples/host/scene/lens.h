// A 180-degree equidistant fisheye lens, mounted in the room.
#pragma once

#include "scene/vector.h"

namespace scene {

// The values are those of FE_MOUNT_*.
enum class Mount {
    Ceiling,  // in the middle, looking down: north at the top of the frame, east on the right
    Wall,     // upright in the middle of the south wall, looking north: east on the right
    Ground,   // in the middle, looking up: north at the top of the frame, east on the left
};

// In pixels, from the middle of the frame's top left pixel.
struct Point {
    float x = 0;
    float y = 0;
};

// In pixels.
struct Circle {
    int column = 0;
    int row = 0;
    int radius = 0;
};

class Lens {
public:
    Lens(Mount mount, Circle circle);

    Vector Position() const { return m_pose.position; }

    // Whether a point of the frame lies in the lens circle.
    bool Covers(Point point) const;

    // The direction, of length 1, that a point in the lens circle looks in.
    Vector RayThrough(Point point) const;

    // Where a place in the room appears in the frame.
    Point Project(Vector place) const;

private:
    struct Pose {
        Vector position;
        Vector forward;
        Vector right;
        Vector down;
    };
    static Pose PoseOf(Mount mount);

    Pose m_pose;
    Point m_centre;
    float m_radius;
    float m_radiansPerPixel;
};

}  // namespace scene
