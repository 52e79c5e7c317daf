#pragma once

#include "render/view_state.h"
#include "viewer/camera_window.h"
#include "viewer/dialogs/frc.h"
#include "viewer/host_link.h"
#include "viewer/shared_options.h"
#include "viewer/view_modes.h"
#include "viewer/view_settings.h"

namespace orbilens {

// Runs the frame-rate dialog for a fisheye viewer, and applies and saves what was chosen.
class FrameRateControl {
public:
    FrameRateControl(CameraWindow& window, SharedViewState& state, const HostLink& host,
                     ViewSettings& settings, ViewModes& modes, ApplyAllRequests& requests)
        : m_window(window),
          m_state(state),
          m_host(host),
          m_settings(settings),
          m_modes(modes),
          m_requests(requests) {}

    // Returns whether the user confirmed.
    bool OnFrameRateControl();

private:
    enum class HwMode { Unknown, AllOnGpu, OneOnGpu, AllOnCpu, OneOnCpu };

    FrameRateChoice CurrentChoice() const;
    void ApplyViewOptions(const FrameRateChoice& choice, const CameraSettingsIni& ini);
    void ApplyFrameRate(const FrameRateChoice& choice, const CameraSettingsIni& ini);
    void ApplyHardware(const FrameRateChoice& choice, const CameraSettingsIni& ini);
    // Has frame intake set up this camera, or all, for the path of `mode` when that is new.
    void MarkForNewPath(HwMode mode);

    CameraWindow& m_window;
    SharedViewState& m_state;
    const HostLink& m_host;
    ViewSettings& m_settings;
    ViewModes& m_modes;
    ApplyAllRequests& m_requests;
    HwMode m_nHwMode = HwMode::Unknown;  // as last confirmed
};

}  // namespace orbilens
