#include "panomorph/engine/view_tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace panomorph {
namespace {

using orbilens::Rect;
using orbilens::RemapTable;
using orbilens::tagRemapEntry;

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
constexpr float kRadiansPerDegree = kQuarterTurn / 90;

// In degrees. Nearer to the poles a panorama shows only smears.
constexpr float kPanoramaMaxTilt = 65;

// To the right, upwards and ahead of someone who looks along pan 0.
struct Vector {
    float x;
    float y;
    float z;

    Vector operator+(Vector other) const { return {x + other.x, y + other.y, z + other.z}; }
    Vector operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
};

Vector Direction(float pan, float tilt) {
    const float across = pan * kRadiansPerDegree, up = tilt * kRadiansPerDegree;
    return {std::sin(across) * std::cos(up), std::sin(up), std::cos(across) * std::cos(up)};
}

// The same, for the frame: to its right, to its top, and along the lens axis.
Vector InFrame(Vector direction, CameraPosition position) {
    const auto [x, y, z] = direction;
    if (position == CameraPosition::Ceiling) return {x, z, -y};
    if (position == CameraPosition::Ground) return {-x, z, y};
    return direction;
}

// acos(c) / sqrt(1 - c) for c from 0 to 1, good to 2e-8 (Abramowitz and Stegun 4.4.46).
float ArcCosineFactor(float c) {
    return 1.5707963050f +
           c * (-0.2145988016f +
                c * (0.0889789874f +
                     c * (-0.0501743046f +
                          c * (0.0308918810f +
                               c * (-0.0170881256f + c * (0.0066700901f + c * -0.0012624911f))))));
}

// Finds the source of directions that are given for the frame and have the length 1.
class Projector {
public:
    Projector(const Ellipse& lens, orbilens::Size source)
        : m_x(static_cast<float>(lens.x)),
          m_y(static_cast<float>(lens.y)),
          m_perRadianX(static_cast<float>(lens.radiusX) / kQuarterTurn),
          m_perRadianY(static_cast<float>(lens.radiusY) / kQuarterTurn),
          m_source(source) {}

    tagRemapEntry EntryFor(Vector ray) const {
        if (ray.z < 0) return {};
        const float angleOverSine = ArcCosineFactor(ray.z) / std::sqrt(1 + ray.z);
        const float column = m_x + ray.x * angleOverSine * m_perRadianX;
        const float row = m_y + ray.y * angleOverSine * m_perRadianY;
        const bool inside =
            column >= 0 && row >= 0 && column < m_source.width - 1 && row < m_source.height - 1;
        return inside ? tagRemapEntry::At(row, column, m_source.width) : tagRemapEntry{};
    }

private:
    const float m_x, m_y, m_perRadianX, m_perRadianY;
    const orbilens::Size m_source;
};

// How far the middle of a pixel lies from the middle of a range of them.
float FromMiddle(int pixel, int first, int end) {
    return pixel + 0.5f - (first + end) / 2.f;
}

}  // namespace

// The sphere of directions is projected onto a plane, from an eye that lies `back` radii behind its centre.
void BuildView(RemapTable& table, const Rect& area, const MountedLens& lens, Pose pose) {
    if (area.IsEmpty()) return;
    const Projector projector(lens.ellipse, table.SourceSize());
    const Vector ahead = InFrame(Direction(pose.pan, pose.tilt), lens.position);
    const Vector right = InFrame(Direction(pose.pan + 90, 0), lens.position);
    const Vector down = InFrame(Direction(pose.pan, pose.tilt - 90), lens.position);

    const float back = std::clamp(pose.zoom / 90 - 1, 0.f, 1.f);
    const float halfAngle = pose.zoom / 2 * kRadiansPerDegree;
    const float perPixel = 2 * std::sin(halfAngle) / (back + std::cos(halfAngle)) / area.Width();
    for (int row = area.top; row < area.bottom; ++row) {
        const std::span<tagRemapEntry> entries = table.Row(row);
        const float y = FromMiddle(row, area.top, area.bottom) * perPixel;
        for (int column = area.left; column < area.right; ++column) {
            const float x = FromMiddle(column, area.left, area.right) * perPixel;
            const float square = x * x + y * y;
            const float reach = (back + std::sqrt(1 + square * (1 - back * back))) / (1 + square);
            entries[column] = projector.EntryFor((right * x + down * y) * reach + ahead * (reach - back));
        }
    }
}

void BuildPanorama(RemapTable& table, const Rect& area, const MountedLens& lens, float pan) {
    if (area.IsEmpty()) return;
    const Projector projector(lens.ellipse, table.SourceSize());
    const float topTilt = lens.position == CameraPosition::Ceiling ? 0 : kPanoramaMaxTilt;
    const float bottomTilt = lens.position == CameraPosition::Ground ? 0 : -kPanoramaMaxTilt;
    const Vector up = InFrame({0, 1, 0}, lens.position);
    const float step = 180.f / area.Width();
    const double stepSine = std::sin(step * double{kRadiansPerDegree});
    const double stepCosine = std::cos(step * double{kRadiansPerDegree});
    const Vector first = Direction(pan - 90 + step / 2, 0);

    for (int row = area.top; row < area.bottom; ++row) {
        const std::span<tagRemapEntry> entries = table.Row(row);
        const Vector tilted =
            Direction(0, std::lerp(topTilt, bottomTilt, (row - area.top + 0.5f) / area.Height()));
        // Turned by a step for each pixel, which spares a sine and a cosine there.
        double x = first.x * tilted.z, z = first.z * tilted.z;
        for (int column = area.left; column < area.right; ++column) {
            const Vector level{static_cast<float>(x), 0, static_cast<float>(z)};
            entries[column] = projector.EntryFor(InFrame(level, lens.position) + up * tilted.y);
            const double turnedX = x * stepCosine + z * stepSine;
            z = z * stepCosine - x * stepSine;
            x = turnedX;
        }
    }
}

}  // namespace panomorph
