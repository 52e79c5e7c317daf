/*
 * Reads and writes whole numbers in one camera's section of an INI file under the common
 * application data folder. The constructor fixes the path and section, which Read and Write then
 * share.
 */
#include "settings_file.h"

#include <shlobj.h>

#include <climits>
#include <stdexcept>

#include "text.h"

namespace host {
namespace {

// Creates the folder if it is absent, so merely constructing a CameraSettings can touch the disk
// or throw.
std::filesystem::path SettingsFolder() {
    wchar_t path[MAX_PATH];
    if (FAILED(SHGetFolderPathAndSubDirW(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                         SHGFP_TYPE_CURRENT, L"Zantrovel", path))) {
        throw std::runtime_error("cannot make the settings folder");
    }
    return path;
}

}  // namespace

CameraSettings::CameraSettings(const HostNames& names, int camera, int kind)
    : m_path(SettingsFolder() /
             (kind == FE_CAM_IMV1 ? L"Fisheye.ini" : Widen(names.identifier) + L"_Fisheye.ini")),
      m_section(Widen(names.identifier) + Widen(names.suffix) + L"_Cam" + std::to_wstring(camera)) {}

std::optional<int> CameraSettings::Read(const std::string& key) const {
    // Stands for a missing key, so a stored INT_MIN reads as absent too. A value that is not a
    // number reads as 0.
    constexpr int kAbsent = INT_MIN;
    const int value = GetPrivateProfileIntW(m_section.c_str(), Widen(key).c_str(), kAbsent, m_path.c_str());
    return value == kAbsent ? std::nullopt : std::optional(value);
}

void CameraSettings::Write(const std::string& key, int value) {
    // Stores the number as decimal text, the form that Read parses.
    if (!WritePrivateProfileStringW(m_section.c_str(), Widen(key).c_str(), std::to_wstring(value).c_str(),
                                    m_path.c_str())) {
        throw std::runtime_error("cannot write " + Narrow(m_path.native()));
    }
}

}  // namespace host
