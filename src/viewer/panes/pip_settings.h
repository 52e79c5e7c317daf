#pragma once

#include <functional>
#include <utility>

#include "render/view_state.h"
#include "viewer/view_settings.h"

namespace orbilens {

// Keeps the marker points of the picture-in-picture in the settings file.
class PipSettings final : public SettingsClient {
public:
    PipSettings(SharedViewState& state, std::function<int()> presetCount)
        : m_state(state), m_presetCount(std::move(presetCount)) {}

    void OnSettingsRead(const CameraSettingsIni& ini, int nCam) override;
    void OnSettingsWritten(const CameraSettingsIni& ini, int nCam) override;

private:
    SharedViewState& m_state;
    const std::function<int()> m_presetCount;
};

}  // namespace orbilens
