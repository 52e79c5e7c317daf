/*
 * Reads and writes the library's INI files through the Windows profile functions, and works out
 * the section and key names under which values are found. A Section holds only a file and a name,
 * so each read asks the profile functions afresh. HostNames derives a section from the host's
 * names and the camera, and PrefixesFor derives the start of a key from the size of the source.
 */
#include "dll/harness/settings.h"

#include <windows.h>

#include <shlobj.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "dll/harness/video_range.h"

namespace harness {

std::filesystem::path SettingsFolder() {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) {
        throw std::runtime_error("There is no folder for application data");
    }
    return std::filesystem::path(folder) / "Zantrovel";
}

// On Windows this throws before it touches anything, unless the variable is set to let it go on.
// Otherwise the folder is removed with all its contents and made anew, so that it exists and is
// empty.
void EmptySettingsFolder() {
    // A Wine prefix is made for the run. On Windows itself the folder may hold somebody's real settings.
    if (!IsWine() && !std::getenv("ORBILENS_TEST_ERASE_SETTINGS")) {
        throw std::runtime_error("Set ORBILENS_TEST_ERASE_SETTINGS to let the tests erase " +
                                 SettingsFolder().string());
    }
    std::filesystem::remove_all(SettingsFolder());
    std::filesystem::create_directories(SettingsFolder());
}

Section::Section(const std::filesystem::path& file, std::string name)
    : m_file(file.string()), m_name(std::move(name)) {}

std::optional<std::string> Section::Text(const std::string& key) const {
    // This default tells a missing key from one with an empty value: the first gives nullopt, the
    // second an empty string.
    constexpr char kAbsent[] = "\x01";
    char value[1024];
    GetPrivateProfileStringA(m_name.c_str(), key.c_str(), kAbsent, value, sizeof value, m_file.c_str());
    if (std::string_view(value) == kAbsent) return std::nullopt;
    return value;
}

std::optional<int> Section::Number(const std::string& key) const {
    const std::optional<std::string> text = Text(key);
    if (!text) return std::nullopt;
    // Text that does not begin with a number gives 0, so nullopt means only that the key is
    // missing.
    return std::atoi(text->c_str());
}

std::map<std::string, std::string> Section::Keys() const {
    // The section arrives as strings that each end in a null, with one more null after the last.
    // The vector starts out zeroed, so a missing section gives an empty map.
    std::vector<char> lines(1 << 18);
    GetPrivateProfileSectionA(m_name.c_str(), lines.data(), static_cast<DWORD>(lines.size()), m_file.c_str());
    std::map<std::string, std::string> keys;
    for (std::string_view line = lines.data(); !line.empty(); line = line.data() + line.size() + 1) {
        const size_t equals = line.find('=');
        // The split is at the first equals sign, so a value may contain others. If a key occurs
        // twice, emplace keeps the first.
        if (equals != line.npos) keys.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    return keys;
}

void Section::Set(const std::string& key, const std::string& value) const {
    // A failed write fails the running test and names the key, but does not stop it.
    EXPECT_TRUE(WritePrivateProfileStringA(m_name.c_str(), key.c_str(), value.c_str(), m_file.c_str()))
        << key;
}

void Section::Remove(const std::string& key) const {
    // A null value deletes the key.
    WritePrivateProfileStringA(m_name.c_str(), key.c_str(), nullptr, m_file.c_str());
}

namespace {

std::string SectionName(const HostNames& names, const std::string& suffix, int camera) {
    const std::string& identifier = names.identifier;
    const bool anonymous =
        identifier.empty() || identifier.starts_with("Brakonel") || identifier.starts_with("Lumitrax");
    // TestHost with the suffix "_B" and camera 2 gives "TestHost_B_Cam2". An anonymous host loses
    // its suffix as well, which leaves "_Cam2".
    return (anonymous ? "" : identifier + suffix) + "_Cam" + std::to_string(camera);
}

}  // namespace

Section HostNames::CameraSection(int camera) const {
    return {SettingsFile(), SectionName(*this, suffix, camera)};
}

// The host's suffix has no part in it.
Section HostNames::GuardTourSection(int camera) const {
    return {SettingsFile(), SectionName(*this, "", camera)};
}

// A file name without a folder is in the Windows folder.
RightToLeftBrand::RightToLeftBrand() {
    WritePrivateProfileStringA("General", "Lang", "HEB", "ZANBRAND.INI");
    WritePrivateProfileStringA("General", "LangRightToLeft", "1", "ZANBRAND.INI");
}

RightToLeftBrand::~RightToLeftBrand() {
    // A null key deletes the whole section, not just the two keys that the constructor wrote.
    WritePrivateProfileStringA("General", nullptr, nullptr, "ZANBRAND.INI");
}

// The order of the cases matters little, but 2048 is the one width that also needs its height to
// match: 2048 x 1944 gives "3M_", while 2048 x 1536 falls through to "2048_" and "2048_GPU_".
KeyPrefixes PrefixesFor(Size source) {
    if (source.width == 1280) return {"1M_", "1MGPU_", ""};
    if (source.width == 1440) return {"2M_", "2MGPU_", "2M_"};
    if (source == Size{2048, 1944}) return {"3M_", "3MGPU_", "3M_"};
    if (source.width == 2560) return {"5M_", "5MGPU_", "5M_"};
    const std::string width = std::to_string(source.width) + "_";
    return {width, width + "GPU_", width};
}

void StoreCircle(const Section& camera, Size source, const FELensCircle& circle) {
    const std::string prefix = PrefixesFor(source).lens;
    camera.Set(prefix + "u", circle.u);
    camera.Set(prefix + "v", circle.v);
    camera.Set(prefix + "Lr", circle.Lr);
    camera.Set(prefix + "Sr", circle.Sr);
}

}  // namespace harness
