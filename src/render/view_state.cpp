/*
 * Works out the rendering path, the steered view and the frame rate from the state's fields on
 * each call. Nothing is cached, so a change of size or mode counts at once.
 */
#include "render/view_state.h"

#include <algorithm>

#include "render/gpu/fisheye_v2.h"

namespace orbilens {

Size ViewState::SettingsSize() const {
    return {std::max(m_nSrcW, m_nLastSettingW), std::max(m_nSrcH, m_nLastSettingH)};
}

bool ViewState::IsOnGpu() const {
    // The main stream counts too, so a small stream of a camera whose main stream is too large
    // stays on the processor.
    const Size largest = SettingsSize();
    return m_bGpuPath && g_bGpuReady && !m_bRemoteRenderer && !m_bServedByPartner &&
           largest.width <= kGpuTextureSide && largest.height <= kGpuTextureSide;
}

bool ViewState::ShowsLowResSource() const {
    if (m_nShowSrcLowRes != 1 && m_nShowSrcLowRes != 2) return false;
    // At exactly 320 x 240 an RGB24 source on the processor path still gets its views, where the
    // others show the source picture.
    if (m_bRgbInput && !IsOnGpu()) return m_nClientW < 320 && m_nClientH < 240;
    return m_nClientW <= 320 && m_nClientH <= 240;
}

std::optional<SubView> ViewState::ActiveSubView() const {
    if (m_nModeCode == ViewMode::Single) return SubView::Single;
    if (m_nModeCode == ViewMode::Dual180) return std::nullopt;
    const bool quad = m_nModeCode == ViewMode::Quad;
    switch (m_drag.m_nActiveView) {
        case Quarter::UpperLeft: return quad ? SubView::QuadLu : SubView::PanoLu;
        case Quarter::UpperRight: return quad ? SubView::QuadRu : SubView::PanoRu;
        case Quarter::LowerLeft: return quad ? std::optional(SubView::QuadLd) : std::nullopt;
        case Quarter::LowerRight: return quad ? std::optional(SubView::QuadRd) : std::nullopt;
        default: return std::nullopt;
    }
}

int ViewState::FramesPerSecond() const {
    constexpr int kDefaultFps = 30;
    // A local rate of -1 falls back to the global one; a local 0 does not, and gives 30.
    const int fps = m_nLocalFps >= 0 ? m_nLocalFps : m_nGlobalFps;
    return fps >= 1 ? fps : kDefaultFps;
}

ViewMode ViewModeFromFlags(int flags, ViewMode fallback) {
    // The order decides when several bits are set: Quad and Single together give Quad.
    for (const ViewMode mode : {ViewMode::Quad, ViewMode::Panorama360, ViewMode::Dual180, ViewMode::Single}) {
        if (flags & static_cast<int>(mode)) return mode;
    }
    return fallback;
}

Mount MountFromCode(int code) {
    const auto mount = static_cast<Mount>(code);
    return mount == Mount::Wall || mount == Mount::Ground ? mount : Mount::Ceiling;
}

}  // namespace orbilens
