/*
 * Maps a panomorph camera's settings and poses to keys in an ini file. Each camera has a section
 * named after its host and number, and one global section holds the frame rate that cameras
 * without their own follow. Poses are stored apart from the other settings, with a bias that Load
 * and Save of a pose must apply alike.
 */
#include "lenses/panomorph/panomorph_settings.h"

#include <algorithm>
#include <string>

#include "support/module.h"
#include "support/settings_file.h"

namespace orbilens {
namespace {

constexpr char kViewTypeKey[] = "currentViewType";
constexpr char kPositionKey[] = "currentCameraPosition";
constexpr char kLowResKey[] = "ShowSrcflag_LowRes";
constexpr char kAutoPanKey[] = "IMV1AutoPan";
constexpr char kLensKey[] = "IsIMV1Len";
constexpr char kLocalFpsKey[] = "Local_FPS";
constexpr char kGlobalFpsKey[] = "Global_FPS";

constexpr int kDefaultGlobalFps = 15;
constexpr int kMaxAutoPanStep = 720;  // half a turn a tick

// Angles are stored with this added, so that they are positive.
constexpr int kAngleBias = 10000;
constexpr int kDefaultZoom = 180;
constexpr int kDefaultQuadZoom = 85;

std::wstring IniPath() {
    return AppDataFolder().append(kPanomorphIniName);
}

// Relies on the enum's values running from 0 to `last` without gaps. A missing key reads as -1 and
// so takes the same path to the fallback as a number out of range.
template <typename Enum>
Enum GetEnum(const IniSection& section, const char* key, Enum fallback, Enum last) {
    const int value = section.GetInt(key, -1);
    return value >= 0 && value <= static_cast<int>(last) ? static_cast<Enum>(value) : fallback;
}

// The quad's views get keys of their own, such as pan1 or zoom2. The other types share the plain
// names, so a pose saved in one of them is also loaded in another.
std::string AngleKey(const char* angle, ViewType type, int view) {
    return type == ViewType::Quad ? angle + std::to_string(view) : angle;
}

}  // namespace

PanomorphIni::PanomorphIni(const HostIdentity& host, int nCam)
    : m_camera(IniPath(), host.m_strHostName + host.m_strHostSuffix + "_Cam" + std::to_string(nCam)),
      m_global(IniPath(), kGlobalSection) {}

PanomorphSettings PanomorphIni::Load() const {
    return {
        .m_nViewType = GetEnum(m_camera, kViewTypeKey, ViewType::Ptz, ViewType::Peri),
        .m_nCameraPosition = GetEnum(m_camera, kPositionKey, CameraPosition::Ceiling, CameraPosition::Ground),
        .m_nAutoPanStep = std::clamp(m_camera.GetInt(kAutoPanKey, 0), -kMaxAutoPanStep, kMaxAutoPanStep),
        .m_nLowRes = m_camera.GetInt(kLowResKey, 0),
        .m_nLocalFps = m_camera.GetInt(kLocalFpsKey, -1),
        .m_nGlobalFps = m_global.GetInt(kGlobalFpsKey, kDefaultGlobalFps),
    };
}

void PanomorphIni::Save(const PanomorphSettings& settings, bool lensRecognised) const {
    SaveViewType(settings.m_nViewType);
    m_camera.SetInt(kPositionKey, static_cast<int>(settings.m_nCameraPosition));
    SaveLowRes(settings.m_nLowRes);
    m_camera.SetInt(kAutoPanKey, settings.m_nAutoPanStep);
    m_camera.SetInt(kLensKey, lensRecognised);
}

void PanomorphIni::SaveViewType(ViewType type) const {
    m_camera.SetInt(kViewTypeKey, static_cast<int>(type));
}

void PanomorphIni::SaveLowRes(int lowRes) const {
    m_camera.SetInt(kLowResKey, lowRes);
}

void PanomorphIni::SaveFrameRates(const PanomorphSettings& settings) const {
    // The global rate is written only by a camera that follows it. The negative local rate is
    // stored as well, so that the next Load follows the global rate again.
    if (settings.m_nLocalFps < 0) m_global.SetInt(kGlobalFpsKey, settings.m_nGlobalFps);
    m_camera.SetInt(kLocalFpsKey, settings.m_nLocalFps);
}

Pose PanomorphIni::LoadPose(ViewType type, int view) const {
    const auto load = [&](const char* angle, int fallback) {
        // The fallback gets the bias too, because it is subtracted from whatever comes back.
        return static_cast<float>(m_camera.GetInt(AngleKey(angle, type, view), kAngleBias + fallback)) -
               kAngleBias;
    };
    return {load("pan", 0), load("tilt", 0),
            load("zoom", type == ViewType::Quad ? kDefaultQuadZoom : kDefaultZoom)};
}

void PanomorphIni::SavePose(ViewType type, int view, Pose pose) const {
    const auto save = [&](const char* angle, double value) {
        // A pan of -12.5 is written as 9987.500000, read back as 9987 and so loaded as -13.
        m_camera.SetString(AngleKey(angle, type, view), std::to_string(value + kAngleBias));
    };
    save("pan", pose.pan);
    save("tilt", pose.tilt);
    save("zoom", pose.zoom);
}

bool PanomorphIni::WasLensRecognised() const {
    return m_camera.GetInt(kLensKey, 0) != 0;
}

}  // namespace orbilens
