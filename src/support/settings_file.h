// The settings files and the rules for their section names. Stored files rely on every one of them.
#pragma once

#include <string>
#include <string_view>

#include "support/host_identity.h"
#include "support/ini_file.h"

namespace orbilens {

constexpr std::string_view kGlobalSection = "Global Pars";

// The panomorph viewers' file, which is also the template of every host's file.
constexpr std::wstring_view kPanomorphIniName = L"Fisheye.ini";

std::wstring HostIniName(std::string_view hostName);

// One host's settings file.
class CameraSettingsIni {
public:
    explicit CameraSettingsIni(HostIdentity host);

    const std::wstring& Path() const { return m_strPath; }
    IniSection Global() const { return {m_strPath, kGlobalSection}; }

    // A camera's view state.
    IniSection Camera(int nCam) const;
    // The same, but named after the host even for the control-centre and edge-recorder programs.
    IniSection ShortCamera(int nCam) const;
    // A camera's guard tour: its name never holds the host's suffix.
    IniSection GuardTour(int nCam) const;

    // A key that stored files hold in either of a camera's first two sections. The one that viewers write
    // comes first.
    int GetCameraInt(int nCam, std::string_view key, int fallback) const;

    // Whether the host's names are part of its view-state sections' names.
    bool HasNamedSections() const;

private:
    IniSection Section(const std::string& prefix, int nCam) const;

    const HostIdentity m_host;
    const std::wstring m_strPath;
};

}  // namespace orbilens
