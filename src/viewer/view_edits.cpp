#include "viewer/view_edits.h"

#include <algorithm>

#include "viewer/navigation/zoom.h"

namespace orbilens {

void ToggleTool(ViewState& view, Tool tool) {
    view.m_tool = view.m_tool == tool ? Tool::None : tool;
}

void ToggleShowSource(ViewState& view) {
    constexpr int kSourceInQuad = 2;
    if (view.m_nShowSrc != 0) {
        view.m_nShowSrc = 0;
        view.Cpu(SubView::QuadRu).sita = 0;
    } else if (view.m_nModeCode == ViewMode::Quad) {
        view.m_nShowSrc = kSourceInQuad;
    }
}

void ChangeMount(ViewState& view, Mount mount) {
    // Between ceiling and ground the tilts count the other way.
    const bool turnsOver =
        mount != view.m_nMountType && mount != Mount::Wall && view.m_nMountType != Mount::Wall;
    view.m_nMountType = mount;
    for (size_t i = 0; i < kSubViewCount; ++i) {
        int& tilt = view.m_GpuViews[GpuRecordOf(static_cast<SubView>(i))].tilt;
        int& zoom = view.m_CpuViews[i].G_Img_scale;
        if (turnsOver && view.IsOnGpu()) tilt = -tilt;
        if (mount == Mount::Wall) zoom = std::max(zoom, kWidestWallZoom);
    }
}

}  // namespace orbilens
