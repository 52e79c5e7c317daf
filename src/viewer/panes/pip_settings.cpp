/*
 * Moves markers between the settings file and memory. Reading fills the view state's own marker
 * and then the camera's entries in g_PipPresetPoints. Writing takes the markers from the callback
 * instead, and turns to the stored points just for the first one when the callback gives none.
 */
#include "viewer/panes/pip_settings.h"

#include <algorithm>
#include <string>

#include "viewer/navigation/node_press.h"
#include "viewer/panes/pip_points.h"

namespace orbilens {
namespace {

// The index is appended to both key names, so "0" reads PIPPosv90_x0 and PIPPosv90_y0. Each
// coordinate falls back by itself.
Point ReadMarker(const IniSection& section, const std::string& index, Point fallback) {
    return {section.GetInt("PIPPosv90_x" + index, fallback.x),
            section.GetInt("PIPPosv90_y" + index, fallback.y)};
}

}  // namespace

Point ReadPaneMarker(const IniSection& camera, Size pane) {
    return ReadMarker(camera, "0", {pane.width / 8, pane.width / 8});
}

void PipSettings::OnSettingsRead(const CameraSettingsIni& ini, int nCam) {
    const IniSection section = ini.Camera(nCam);
    const Point marker = ReadMarker(section, "", {});
    m_state.Edit()->m_ptMarkerCanvas = marker;

    const Size client = m_state.Get().ClientSize();
    // Before the window has a size the canvas stands in, and 768 x 420 gives the default marker
    // (96, 52).
    const Size area = client.IsEmpty() ? kNodeCanvas : client;
    // A missing count means one preset, and zero or less skips the loop. The cap matches the range
    // that Set accepts.
    const int count = std::min(ini.GuardTour(nCam).GetInt("GTP_PresetCount", 1), PipPresetPoints::kPerCamera);
    for (int i = 0; i < count; ++i) {
        g_PipPresetPoints.Set(nCam, i,
                              ReadMarker(section, std::to_string(i), {area.width / 8, area.height / 8}));
    }
}

void PipSettings::OnSettingsWritten(const CameraSettingsIni& ini, int nCam) {
    const IniSection section = ini.Camera(nCam);
    const std::vector<Point> markers = m_presetMarkers(ini, nCam);
    const Point first = markers.empty() ? g_PipPresetPoints.Get(nCam, 0) : markers.front();
    section.SetInt("PIPPos_x", first.x);
    section.SetInt("PIPPos_y", first.y);

    // Entries in the file beyond this count are left as they are.
    const size_t count = std::min<size_t>(markers.size(), PipPresetPoints::kPerCamera);
    for (size_t i = 0; i < count; ++i) {
        section.SetInt("PIPPosv90_x" + std::to_string(i), markers[i].x);
        section.SetInt("PIPPosv90_y" + std::to_string(i), markers[i].y);
    }
}

}  // namespace orbilens
