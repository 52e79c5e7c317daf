#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "render/view_state.h"
#include "viewer/view_settings.h"

namespace orbilens {

// Keeps the marker points of the picture-in-picture in the settings file.
class PipSettings final : public SettingsClient {
public:
    // `presetMarkers` gives the marker of each preset of a camera, in the order of the file's list.
    using PresetMarkers = std::function<std::vector<Point>(const CameraSettingsIni& ini, int nCam)>;
    PipSettings(SharedViewState& state, PresetMarkers presetMarkers)
        : m_state(state), m_presetMarkers(std::move(presetMarkers)) {}

    void OnSettingsRead(const CameraSettingsIni& ini, int nCam) override;
    void OnSettingsWritten(const CameraSettingsIni& ini, int nCam) override;

private:
    SharedViewState& m_state;
    const PresetMarkers m_presetMarkers;
};

// Where the marker of a new pane of that size starts: at the first preset's, as the file keeps it.
Point ReadPaneMarker(const IniSection& camera, Size pane);

}  // namespace orbilens
