#include "viewer/tracking/steering.h"

#include <algorithm>
#include <cstdlib>

#include "render/core/motion_delta.h"

namespace orbilens {
namespace {

constexpr int kLockPhases = 3;
constexpr int kGentleFrames = 5;  // with which every turn begins

// In units of the reference canvas.
constexpr float kPanelWidth = 400;
constexpr float kDeadZone = 36;

int ZoomClass(int zoom) {
    const int zoomClass = zoom / 4 + 1;
    return zoomClass > 10 ? 12 : std::max(zoomClass, 1);
}

// A turn lasts a frame for every frame per second, up to this many.
constexpr int kFullRate = 10;

int TurnFrames(const SteeringInput& input) {
    return std::min(input.fps, kFullRate);
}

int GentleStep(int distance, const SteeringInput& input) {
    const bool isFar = distance > 2 * Truncate(kDeadZone * input.scaleX);
    return Truncate(input.scaleX * (isFar ? 12.0 : 6.0));
}

int ClosingStep(int distance, const SteeringInput& input) {
    const int zoomClass = ZoomClass(input.zoom);
    if (distance < 8) return 0;
    if (distance > 64) return RoundDownTo4(zoomClass + distance);

    const int base = Truncate((input.wallVariant ? 0.75 : 1.25) * kPanelWidth * input.scaleX / zoomClass);
    const int atFullRate = (distance < 16 ? 1 : 2) * (base / (100 / zoomClass) + 1);
    return atFullRate * kFullRate / TurnFrames(input);
}

int VerticalStep(int distance, const SteeringInput& input) {
    if (ZoomClass(input.zoom) > 8) {
        return distance > 16 ? 16 : distance > 12 ? 8 : distance > 8 ? 4 : distance >= 4 ? 2 : 0;
    }
    const bool wall = input.wallVariant;
    const double scale = std::min(input.scaleY, 2.0f);
    const int unit = std::max(1, Truncate(wall ? 2 * scale : scale));
    if (distance > 32 * scale) return 4 * unit;
    if (distance > (wall ? 16 : 24) * scale) return 2 * unit;
    return distance > (wall ? 8 : 12) * scale ? unit : 0;
}

// A target that leaves by one end of a ring is back at the other, and has hardly moved.
void CrossSeam(Steering& steering, const SteeringInput& input) {
    const int away = input.target.x - steering.m_ptTrackAim.x;
    if (2 * std::abs(away) <= input.ringWidth) return;
    const int turn = away > 0 ? input.ringWidth : -input.ringWidth;
    steering.m_ptTrackAim.x += turn;
    steering.m_nTrackRefX += turn;
}

SteeringStep Jump(Steering& steering, Point target) {
    steering.m_ptTrackAim = target;
    return {target};
}

SteeringStep FollowAcross(Steering& steering, const SteeringInput& input, const MotionDelta& delta) {
    SteeringStep result;
    // Never past the target: the steps grow with the distance, so a view that overtook it would run away.
    const auto move = [&](int pixels) {
        steering.m_ptTrackAim.x += std::clamp(input.target.x - steering.m_ptTrackAim.x, -pixels, pixels);
        result = {steering.m_ptTrackAim, true};
    };
    const bool gentle = steering.m_nTrackFollowFrames <= kGentleFrames;
    const int step = gentle ? GentleStep(delta.absDx, input) : ClosingStep(delta.absDx, input);
    if (gentle && delta.absDx >= 4) move(step);

    if (++steering.m_nTrackFollowFrames > TurnFrames(input)) {
        steering.m_nTrackFollowFrames = 0;
        steering.m_nTrackRefX = input.target.x;
        steering.m_bTrackCarry = true;
    } else if (steering.m_nTrackFollowFrames > kGentleFrames && delta.absDx >= (input.wallVariant ? 4 : 2)) {
        move(step);
    }
    return result;
}

SteeringStep FollowDown(Steering& steering, const SteeringInput& input, const MotionDelta& delta) {
    const int step = VerticalStep(delta.absDy, input);
    if (step == 0 || std::abs(delta.absDy - delta.absDx) <= 3) return {};
    steering.m_ptTrackAim.y += delta.yPositive ? step : -step;
    return {steering.m_ptTrackAim};
}

}  // namespace

void Steering::LockOnAgain() {
    m_nTrackFollowFrames = 0;
    m_nTrackLockCount = 0;
    m_nTrackRefX = m_ptTrackTarget.x;
}

SteeringStep Steer(Steering& steering, const SteeringInput& input) {
    if (input.fps <= 0) return {};
    steering.m_ptTrackTarget = input.target;
    if (!steering.m_bTrackLocked) {
        steering.m_bTrackLocked = true;
        return Jump(steering, input.target);
    }

    const int panelWidth = Truncate(kPanelWidth * input.scaleX);
    if (steering.m_nTrackLockCount < kLockPhases ||
        (input.wallVariant && panelWidth != steering.m_nTrackLockWidth)) {
        steering.m_nTrackLockWidth = panelWidth;
        steering.m_nTrackFollowFrames = 0;
        steering.m_bTrackCarry = false;
        steering.m_bTrackLocked = false;
        steering.m_nTrackLockCount += 1;
        steering.m_nTrackRefX = input.target.x;
        return Jump(steering, input.target);
    }

    CrossSeam(steering, input);
    MotionDelta delta;
    delta.Set(input.target, steering.m_ptTrackAim);
    const int strayed = input.target.x - steering.m_nTrackRefX;
    return std::abs(strayed + steering.m_bTrackCarry) > Truncate(kDeadZone * input.scaleX)
               ? FollowAcross(steering, input, delta)
               : FollowDown(steering, input, delta);
}

}  // namespace orbilens
