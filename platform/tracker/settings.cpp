#include "tracker/settings.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>

#include "tracker/motion_detector.h"

namespace trevisant {
namespace {

constexpr wchar_t kFile[] = L"Trevisant_FishEye.ini";
constexpr wchar_t kSensitivityKey[] = L"Sensitivity";

// Empty when Windows knows of none.
std::wstring SettingsFolder() {
    wchar_t common[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common))) return {};
    return std::wstring(common) + L"\\Zantrovel\\";
}

std::wstring SectionName(const std::string& appName, int unit) {
    std::wstring name;
    for (const unsigned char byte : appName) name += byte < ' ' || byte == ']' ? L'_' : wchar_t{byte};
    return name + L"_Unit" + std::to_wstring(unit);
}

}  // namespace

UnitSettings::UnitSettings(const std::string& appName, int unit)
    : m_strFolder(SettingsFolder()), m_strSection(SectionName(appName, unit)) {}

int UnitSettings::Sensitivity() const {
    if (m_strFolder.empty()) return kDefaultSensitivity;
    const UINT stored = GetPrivateProfileIntW(m_strSection.c_str(), kSensitivityKey, kDefaultSensitivity,
                                              (m_strFolder + kFile).c_str());
    return std::clamp(static_cast<int>(stored), kLeastSensitivity, kMostSensitivity);
}

bool UnitSettings::SetSensitivity(int sensitivity) const {
    if (m_strFolder.empty()) return false;
    CreateDirectoryW(m_strFolder.c_str(), nullptr);
    return WritePrivateProfileStringW(m_strSection.c_str(), kSensitivityKey,
                                      std::to_wstring(sensitivity).c_str(), (m_strFolder + kFile).c_str());
}

}  // namespace trevisant
