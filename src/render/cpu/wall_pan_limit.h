#pragma once

#include <algorithm>

#include "render/view_state.h"

namespace orbilens {

// On a wall the processor's views do not turn: their pan shifts them sideways, by at most this many source
// pixels either way. The further a view is zoomed in, the further it may go.
inline float WallPanLimit(const ViewState& view, SubView subView) {
    const float unzoomed = (view.m_fSrcScaleX + view.m_fSrcScaleY) / 2 * 90;
    const auto zoomed = static_cast<float>(2 * view.Cpu(subView).G_Img_scale - 20);
    return std::max((unzoomed + zoomed) * view.m_fSrcScaleX, 0.0f);
}

}  // namespace orbilens
