/*
 * Keeps the poses of the views within what the lens can show, and draws them through a remap
 * table. FindLens comes first, since the input is checked against its frame and the table is sized
 * by it. Changes to layout, output or pose build nothing themselves; Draw compares each pose with
 * the one in m_built, rebuilds the parts that differ, and then remaps the input.
 */
#include "panomorph/engine/engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "panomorph/engine/view_tables.h"

namespace panomorph {
namespace {

using orbilens::Rect;

// Half the height of a 4:3 view, as a part of the angle across it. The limits go by that shape whatever the
// output's, so that resizing a window moves no view.
constexpr float kHalfHeightPerZoom = 0.4f;

// Where the views start, in the order of Engine::m_poses.
struct Start {
    float panAround;  // under a ceiling or on the ground
    float wallPan;
    float wallTilt;
};
// Tilt 0 lies outside the limits under a ceiling or on the ground, so Limited moves it to the
// nearest one: -36 or 36 at zoom 90.
constexpr Start kStarts[] = {{0, 0, 0}, {0, -30, 20}, {90, 30, 20}, {-90, -30, -20}, {180, 30, -20}};

}  // namespace

bool Engine::FindLens(orbilens::ConstRgbView image) {
    m_lens = FindLensEllipse(image);
    m_lensFrame = image.Extent();
    // The old images were accepted for the former frame. Dropping the input also keeps Draw from
    // reaching Build without a lens.
    m_input = {};
    SetOutput({});
    return m_lens.has_value();
}

bool Engine::SetInput(orbilens::ConstRgbView input) {
    m_input = m_lens && input.Extent() == m_lensFrame ? input : orbilens::ConstRgbView{};
    return !m_input.IsEmpty();
}

bool Engine::SetOutput(orbilens::RgbView output) {
    // Emptied even if the size stays the same or the output is refused, so the next Draw builds
    // every view.
    m_built = {};
    const bool usable = !output.IsEmpty() && m_table.Resize(m_lensFrame, output.Extent());
    m_output = usable ? output : orbilens::RgbView{};
    return usable;
}

bool Engine::SetLayout(ViewType type, CameraPosition position) {
    if (type < ViewType::Ptz || type > ViewType::Peri) return false;
    if (position < CameraPosition::Wall || position > CameraPosition::Ground) return false;
    // A pose does not tell the layout it was built for, so an equal pose must not pass as already
    // built.
    m_built = {};
    m_type = type;
    if (std::exchange(m_position, position) != position) ResetViews();
    return true;
}

bool Engine::SetZoomLimits(ZoomLimits limits) {
    // Written as a negation so that NaN is refused too. The cap of 180 keeps maxPan in Limited
    // from going negative, which std::clamp needs.
    if (!(limits.least >= 1 && limits.least <= limits.most && limits.most <= 180)) return false;
    m_limits = limits;
    for (Pose& pose : m_poses) pose = Limited(pose);
    return true;
}

bool Engine::Aim(int view, Pose pose) {
    // One NaN or infinity among the three makes the sum not finite, so a single test covers them
    // all.
    if (!HasView(view) || !std::isfinite(pose.pan + pose.tilt + pose.zoom)) return false;
    m_poses[IndexOf(view)] = Limited(pose);
    return true;
}

std::optional<Pose> Engine::PoseOf(int view) const {
    return HasView(view) ? std::optional(m_poses[IndexOf(view)]) : std::nullopt;
}

bool Engine::Draw() {
    if (m_input.IsEmpty() || m_output.IsEmpty()) return false;
    for (int view = 1; view <= ViewCount(m_type); ++view) {
        // An empty entry differs from every pose, so a cleared view is always built.
        if (std::exchange(m_built[view - 1], PoseOf(view)) != PoseOf(view)) Build(view);
    }
    return RemapTableDispatch(m_table, m_input, m_output, {m_kernel});
}

// The edges of the view, not just its centre, stay within the lens. On a wall, zoom 90 leaves pan
// within 45 and tilt within 54 either way.
Pose Engine::Limited(Pose pose) const {
    const float zoom = std::clamp(pose.zoom, m_limits.least, m_limits.most);
    const float halfHeight = zoom * kHalfHeightPerZoom;
    if (m_position == CameraPosition::Wall) {
        const float maxPan = 90 - zoom / 2, maxTilt = 90 - halfHeight;
        return {std::clamp(pose.pan, -maxPan, maxPan), std::clamp(pose.tilt, -maxTilt, maxTilt), zoom};
    }
    const float tilt = m_position == CameraPosition::Ceiling ? std::clamp(pose.tilt, -90.f, -halfHeight)
                                                             : std::clamp(pose.tilt, halfHeight, 90.f);
    // Pan goes all the way round and is wrapped, not stopped: 270 becomes -90.
    return {std::remainder(pose.pan, 360.f), tilt, zoom};
}

void Engine::ResetViews() {
    for (size_t i = 0; i < m_poses.size(); ++i) {
        const auto [panAround, wallPan, wallTilt] = kStarts[i];
        const float zoom = m_poses[i].zoom;
        m_poses[i] = Limited(m_position == CameraPosition::Wall ? Pose{wallPan, wallTilt, zoom}
                                                                : Pose{panAround, 0, zoom});
    }
}

void Engine::Build(int view) {
    const MountedLens lens{*m_lens, m_position};
    const Pose pose = m_poses[IndexOf(view)];
    const auto [width, height] = m_output.Extent();
    if (m_type == ViewType::Ptz) {
        BuildView(m_table, {0, 0, width, height}, lens, pose);
    } else if (m_type == ViewType::Quad) {
        const int column = (view - 1) % 2, row = (view - 1) / 2;
        // Multiplying before halving makes the quarters meet without a gap: a width of 5 splits
        // into 0..2 and 2..5.
        const Rect quarter{column * width / 2, row * height / 2, (column + 1) * width / 2,
                           (row + 1) * height / 2};
        BuildView(m_table, quarter, lens, pose);
    } else if (m_position == CameraPosition::Wall) {
        // The wall panorama ignores the pose, so aiming does not change it.
        BuildPanorama(m_table, {0, 0, width, height}, lens, 0);
    } else {
        BuildPanorama(m_table, {0, 0, width, height / 2}, lens, pose.pan);
        // The lower strip looks half a turn away from the upper one and takes the odd row, if
        // there is one.
        BuildPanorama(m_table, {0, height / 2, width, height}, lens, pose.pan + 180);
    }
}

}  // namespace panomorph
