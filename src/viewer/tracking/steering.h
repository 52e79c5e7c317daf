// How the right-hand view is led after a target, on either path. Points are in the viewer's client area,
// where the target shows in the strip: aiming there is like clicking there.
#pragma once

#include <optional>

#include "render/core/geometry.h"

namespace orbilens {

// What one step leaves to the next.
struct Steering {
    Point m_ptTrackTarget;
    Point m_ptTrackAim;
    bool m_bTrackLocked = false;  // the view has been aimed since the last lock phase
    int m_nTrackLockCount = 0;
    int m_nTrackLockWidth = 0;
    int m_nTrackRefX = 0;  // the view turns when the target has strayed from here
    int m_nTrackFollowFrames = 0;
    bool m_bTrackCarry = false;

    // The view jumps to the next targets, as it did to the first.
    void LockOnAgain();
};

struct SteeringInput {
    Point target;
    int zoom = 0;      // of the view, in the units of its path
    float scaleX = 1;  // the client area over the reference canvas
    float scaleY = 1;
    int fps = 30;
    bool wallVariant = false;  // the processor's view from a wall
    int ringWidth = 0;         // of a strip whose two ends meet, else 0
};

struct SteeringStep {
    std::optional<Point> aim;  // where the view is to look now, if that has changed
    bool redraw = false;       // the view is catching up, and should not wait for the next frame
};

// The first seven steps jump to the target. Later ones close in on it gently.
SteeringStep Steer(Steering& steering, const SteeringInput& input);

}  // namespace orbilens
