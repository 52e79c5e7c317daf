#include "viewer/view_modes.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "support/trace.h"

namespace orbilens {
namespace {

// The modes' names in traces: M1, M2, M3 and M5.
int ModeNumber(ViewMode mode) {
    return std::bit_width(static_cast<unsigned>(mode));
}

}  // namespace

ViewModes::ViewModes(SharedViewState& state, ViewSettings& settings, const HostLink& host,
                     std::function<void()> onSwitched)
    : m_state(state), m_settings(settings), m_host(host), m_onSwitched(std::move(onSwitched)) {}

void ViewModes::SwitchTo(ViewMode mode) {
    const bool byUser = !m_bModeReady.exchange(true);
    if (mode != ViewMode::Single) Trace("Zorim_OnModeM%d", ModeNumber(mode));
    {
        const auto view = m_state.Edit();
        if (view->bPPTZGroup) return;
        view->m_nModeCode = mode;
        view->m_tool = Tool::None;
        if (!byUser && mode == ViewMode::Panorama360) view->m_drag.m_nActiveView = Quarter::UpperLeft;
        if (!byUser && mode == ViewMode::Dual180) view->m_drag.m_nActiveView = Quarter::None;
    }
    if (mode == ViewMode::Single) Trace("Zorim__OnModeM5_nCam=%d", m_host.Camera());

    m_settings.WriteToIni();
    Trace("Zorim_WriteToIni_OnM%d_%d", ModeNumber(mode), byUser ? 1 : 3);
    m_onSwitched();
    if (byUser) m_host.OnViewModeChanged(static_cast<int>(mode));
}

void ViewModes::ResetToQuad() {
    {
        const auto view = m_state.Edit();
        if (view->bPPTZGroup) return;
        view->m_nModeCode = ViewMode::Quad;
        view->m_tool = Tool::None;
    }
    m_onSwitched();
}

void ViewModes::SetScreenResolution(int screenRes) {
    const auto view = m_state.Edit();
    view->m_nScreenRes = screenRes;
    if (!view->IsWideScreen()) {
        for (CpuView& cpu : view->m_CpuViews)
            cpu.VP_Move = std::min(cpu.VP_Move, static_cast<float>(view->ZoomLimit()));
    }
    m_host.RequestWindowSize(WantedWindowSize(*view));
}

Size WantedWindowSize(const ViewState& view) {
    const float scale = std::min(view.m_fSrcScaleX, 1.0f);
    return {Truncate(ViewState::kRefW * scale), Truncate(static_cast<float>(view.RefH()) * scale)};
}

}  // namespace orbilens
