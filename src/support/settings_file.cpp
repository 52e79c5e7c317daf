#include "support/settings_file.h"

#include <utility>

#include "support/module.h"
#include "support/text.h"

namespace orbilens {

std::wstring HostIniName(std::string_view hostName) {
    return Widen(hostName) + L"_Fisheye.ini";
}

CameraSettingsIni::CameraSettingsIni(HostIdentity host)
    : m_host(std::move(host)), m_strPath(AppDataFolder() + HostIniName(m_host.m_strHostName)) {}

IniSection CameraSettingsIni::Camera(int nCam) const {
    return HasNamedSections() ? ShortCamera(nCam) : Section("", nCam);
}

IniSection CameraSettingsIni::ShortCamera(int nCam) const {
    return Section(m_host.m_strHostName.empty() ? "" : m_host.m_strHostName + m_host.m_strHostSuffix, nCam);
}

IniSection CameraSettingsIni::GuardTour(int nCam) const {
    return Section(HasNamedSections() ? m_host.m_strHostName : "", nCam);
}

int CameraSettingsIni::GetCameraInt(int nCam, std::string_view key, int fallback) const {
    return Camera(nCam).GetInt(key, ShortCamera(nCam).GetInt(key, fallback));
}

IniSection CameraSettingsIni::Section(const std::string& prefix, int nCam) const {
    return {m_strPath, prefix + "_Cam" + std::to_string(nCam)};
}

bool CameraSettingsIni::HasNamedSections() const {
    return !m_host.m_strHostName.empty() && !m_host.StartsWith(kControlCentreHost) &&
           !m_host.StartsWith(kEdgeRecorderHost);
}

}  // namespace orbilens
