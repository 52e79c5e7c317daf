#include "viewer/panes/pip_settings.h"

#include <algorithm>
#include <string>

#include "viewer/navigation/node_press.h"
#include "viewer/panes/pip_points.h"

namespace orbilens {
namespace {

Point ReadMarker(const IniSection& section, const std::string& index, Point fallback) {
    return {section.GetInt("PIPPosv90_x" + index, fallback.x),
            section.GetInt("PIPPosv90_y" + index, fallback.y)};
}

}  // namespace

void PipSettings::OnSettingsRead(const CameraSettingsIni& ini, int nCam) {
    const IniSection section = ini.Camera(nCam);
    const Point marker = ReadMarker(section, "", {});
    m_state.Edit()->m_ptMarkerCanvas = marker;

    const Size client = m_state.Get().ClientSize();
    const Size area = client.IsEmpty() ? kNodeCanvas : client;
    const int count = std::min(ini.GuardTour(nCam).GetInt("GTP_PresetCount", 1), PipPresetPoints::kPerCamera);
    for (int i = 0; i < count; ++i) {
        g_PipPresetPoints.Set(nCam, i,
                              ReadMarker(section, std::to_string(i), {area.width / 8, area.height / 8}));
    }
}

void PipSettings::OnSettingsWritten(const CameraSettingsIni& ini, int nCam) {
    const IniSection section = ini.Camera(nCam);
    const Point first = g_PipPresetPoints.Get(nCam, 0);
    section.SetInt("PIPPos_x", first.x);
    section.SetInt("PIPPos_y", first.y);

    const int count = std::min(m_presetCount(), PipPresetPoints::kPerCamera);
    for (int i = 0; i < count; ++i) {
        const Point point = g_PipPresetPoints.Get(nCam, i);
        section.SetInt("PIPPosv90_x" + std::to_string(i), point.x);
        section.SetInt("PIPPosv90_y" + std::to_string(i), point.y);
    }
}

}  // namespace orbilens
