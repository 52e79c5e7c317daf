#include "render/core/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace orbilens {
namespace {

// Angles are in tenths of a degree.
constexpr float kHorizon = 900;
constexpr float kWidestView = 1000;
constexpr float kRadiansPerDegree = 0.017453292f;

float Radians(float angle) {
    return angle / 10 * kRadiansPerDegree;
}

float HalfAngleAcross(const FEGPUView& view) {
    return (kWidestView - static_cast<float>(view.zoom)) * 0.5f;
}

// How far the horizon is along one axis, `offset` away from the lens axis along the other.
float HorizonAt(float offset) {
    return kHorizon * std::sqrt(1 - offset * offset / (kHorizon * kHorizon));
}

// Where the view is too large for both limits of an axis, the limit applied last wins. Where it is past the
// horizon altogether, there is no limit to apply.
void ClampWallView(FEGPUView& view, float halfAcross, float halfDown) {
    float tilt = static_cast<float>(view.tilt);
    if (std::abs(halfAcross) <= kHorizon) {
        const float limit = HorizonAt(halfAcross) - halfDown;
        tilt = std::max(std::min(tilt, limit), -limit);
    }
    float pan = static_cast<float>(view.pan);
    if (std::abs(tilt) <= kHorizon) {
        const float limit = HorizonAt(tilt) - halfAcross;
        pan = std::min(std::max(pan, -limit), limit);
    }
    view.tilt = Truncate(tilt);
    view.pan = Truncate(pan);
}

// Turns `a` toward `b`.
void Rotate(float& a, float& b, float radians) {
    const float sine = std::sin(radians), cosine = std::cos(radians);
    const float turned = a * cosine - b * sine;
    b = a * sine + b * cosine;
    a = turned;
}

Vec3 Aim(Vec3 ray, const FEGPUView& view) {
    const float pan = Radians(static_cast<float>(view.pan));
    Rotate(ray.y, ray.z, Radians(static_cast<float>(view.tilt)));
    switch (view.mount) {
        case GpuMount::Wall: Rotate(ray.x, ray.y, pan); break;
        case GpuMount::Ground: Rotate(ray.z, ray.x, -pan); break;
        default: Rotate(ray.z, ray.x, pan); break;
    }
    return ray;
}

float Aspect(Size viewport) {
    return viewport.IsEmpty() ? 1 : static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
}

}  // namespace

void ClampGpuView(FEGPUView& view, Size viewport) {
    if (view.zoom < 0 || viewport.IsEmpty()) return;

    const float halfAcross = HalfAngleAcross(view);
    const float halfDown = halfAcross / Aspect(viewport);
    const float tilt = static_cast<float>(view.tilt);
    switch (view.mount) {
        case GpuMount::Wall: ClampWallView(view, halfAcross, halfDown); break;
        case GpuMount::Ground: view.tilt = Truncate(std::min(tilt, kHorizon - halfDown)); break;
        default: view.tilt = Truncate(std::max(tilt, halfDown - kHorizon)); break;
    }
}

std::array<Vec3, 4> CornerRays(const FEGPUView& view, Size viewport) {
    const float halfAcross = Radians(HalfAngleAcross(view));
    const float right = std::sin(halfAcross), ahead = -std::cos(halfAcross), up = right / Aspect(viewport);
    return {Aim({-right, ahead, up}, view), Aim({right, ahead, up}, view), Aim({-right, ahead, -up}, view),
            Aim({right, ahead, -up}, view)};
}

}  // namespace orbilens
