#include "viewer/navigation/auto_pan.h"

#include <utility>

#include "render/gpu/gpu_views.h"

namespace orbilens {
namespace {

constexpr int kRoundPanStep = 2;

std::optional<GpuRecord> PannedRecord(ViewMode mode) {
    switch (mode) {
        case ViewMode::Quad: return kGpuQuadLu;
        case ViewMode::Panorama360: return kGpuPanoLu;
        case ViewMode::Single: return kGpuSingle;
        default: return std::nullopt;
    }
}

int StepsPerTick(int speed) {
    switch (speed) {
        case kAutoPanHigh: return 4;
        case kAutoPanMiddle: return 2;
        case kAutoPanLow: return 1;
        default: return 0;
    }
}

}  // namespace

void ToggleAutoPan(ViewState& view, int speed) {
    view.m_bAutoPan = !view.m_bAutoPan || view.m_nAutoPanSpeed != speed;
    view.m_nAutoPanSpeed = view.m_bAutoPan ? speed : kAutoPanNone;
}

bool GpuAutoPan::GpuAutoPanStep(ViewState& view) {
    if (!view.IsOnGpu() || !view.m_bAutoPan || view.m_bPause || view.IsBlank()) return false;
    const auto panned = PannedRecord(view.m_nModeCode);
    if (!panned) return true;

    FEGPUView& record = view.m_GpuViews[*panned];
    if (view.m_nMountType == Mount::Wall) {
        // Where the sweep ends depends on the zoom and the lens, so it turns when it makes no headway.
        const int lastPan = std::exchange(m_nGpuLastPan, record.pan);
        if (m_nGpuPanStep < 0 ? record.pan <= lastPan : record.pan >= lastPan) m_nGpuPanStep = -m_nGpuPanStep;
    } else {
        m_nGpuPanStep = kRoundPanStep;
    }
    record.pan -= StepsPerTick(view.m_nAutoPanSpeed) * m_nGpuPanStep;
    KeepInBounds(record, view.m_nMountType);
    return true;
}

void PauseControl::SetPaused(bool paused) {
    // Before its first frame the viewer does not know yet whether it pans.
    std::optional<bool> stored;
    if (paused && !m_state.Get().m_bSetUp)
        stored = m_host.Ini().GetCameraInt(m_host.Camera(), "AutoPan_On", 0) != 0;

    {
        const auto view = m_state.Edit();
        view->m_bPause = paused;
        if (paused) {
            m_nAutoPanSaved = view->m_bAutoPan = stored.value_or(view->m_bAutoPan);
        } else {
            view->m_bAutoPan = std::exchange(m_nAutoPanSaved, std::nullopt).value_or(view->m_bAutoPan);
        }
    }
    m_onChanged(paused);
}

}  // namespace orbilens
