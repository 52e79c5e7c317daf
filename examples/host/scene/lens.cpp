#include "scene/lens.h"

#include <numbers>

#include "scene/room.h"

namespace scene {
namespace {

// How far the lens stands out from what it is mounted on, in metres.
constexpr float kHousingDepth = 0.05f;

// The series of sin(a) / a and of cos(a), in the square of a. Up to a quarter turn they are true to a
// twentieth of a pixel, and they spare every ray a root and two calls.
float SineOverAngle(float square) {
    return 1 + square * (-1 / 6.f + square * (1 / 120.f + square * (-1 / 5040.f + square / 362880.f)));
}

float Cosine(float square) {
    return 1 + square * (-1 / 2.f + square * (1 / 24.f + square * (-1 / 720.f + square / 40320.f)));
}

}  // namespace

Lens::Lens(Mount mount, Circle circle)
    : m_pose(PoseOf(mount)),
      m_centre{static_cast<float>(circle.column), static_cast<float>(circle.row)},
      m_radius(static_cast<float>(circle.radius)),
      m_radiansPerPixel(std::numbers::pi_v<float> / 2 / m_radius) {}

Lens::Pose Lens::PoseOf(Mount mount) {
    constexpr Pose kPoses[] = {
        {{0, 0, kRoomHeight - kHousingDepth}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
        {{0, kHousingDepth - kRoomHalfWidth, kRoomHeight / 2}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, kHousingDepth}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
    };
    return kPoses[static_cast<int>(mount)];
}

bool Lens::Covers(Point point) const {
    const float x = point.x - m_centre.x;
    const float y = point.y - m_centre.y;
    return x * x + y * y <= m_radius * m_radius;
}

Vector Lens::RayThrough(Point point) const {
    const float x = (point.x - m_centre.x) * m_radiansPerPixel;
    const float y = (point.y - m_centre.y) * m_radiansPerPixel;
    const float square = x * x + y * y;
    return m_pose.forward * Cosine(square) + (m_pose.right * x + m_pose.down * y) * SineOverAngle(square);
}

Point Lens::Project(Vector place) const {
    const Vector ray = place - m_pose.position;
    const float x = Dot(ray, m_pose.right);
    const float y = Dot(ray, m_pose.down);
    const float offAxis = std::hypot(x, y);
    if (offAxis == 0) return m_centre;
    const float scale = std::atan2(offAxis, Dot(ray, m_pose.forward)) / m_radiansPerPixel / offAxis;
    return {m_centre.x + x * scale, m_centre.y + y * scale};
}

}  // namespace scene
