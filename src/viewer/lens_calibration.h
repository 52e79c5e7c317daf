#pragma once

#include <orbilens/records.h>

#include "render/view_state.h"
#include "viewer/host_link.h"
#include "viewer/view_settings.h"

namespace orbilens {

// Makes a lens circle the camera's own. For the window's thread only.
class LensCalibration {
public:
    LensCalibration(SharedViewState& state, const HostLink& host, ViewSettings& settings)
        : m_state(state), m_host(host), m_settings(settings) {}

    // Takes a circle that was fitted in frames of size `source`, saves it and reports it to the host.
    void Adopt(const LensCircle& circle, Size source);

private:
    SharedViewState& m_state;
    const HostLink& m_host;
    ViewSettings& m_settings;
    FEParams m_FEParams;  // gathers the circles of every size that was calibrated
};

}  // namespace orbilens
