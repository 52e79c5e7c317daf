// The library's settings files, read and written behind its back.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <orbilens/orbilens.h>

#include "dll/harness/shapes.h"

namespace harness {

std::filesystem::path SettingsFolder();
void EmptySettingsFolder();

class Section {
public:
    Section(const std::filesystem::path& file, std::string name);

    std::optional<std::string> Text(const std::string& key) const;
    std::optional<int> Number(const std::string& key) const;
    std::map<std::string, std::string> Keys() const;

    void Set(const std::string& key, const std::string& value) const;
    void Set(const std::string& key, int value) const { Set(key, std::to_string(value)); }
    void Remove(const std::string& key) const;

private:
    std::string m_file;
    std::string m_name;
};

// The names that a host gives itself, and with them the place of its settings.
struct HostNames {
    std::string identifier = "TestHost";
    std::string suffix;

    std::filesystem::path SettingsFile() const { return SettingsFolder() / (identifier + "_Fisheye.ini"); }
    Section CameraSection(int camera) const;
    Section GuardTourSection(int camera) const;
    Section GlobalSection() const { return {SettingsFile(), "Global Pars"}; }
};

// Forces a right-to-left language on the windows that are made while it lives.
class RightToLeftBrand {
public:
    RightToLeftBrand();
    RightToLeftBrand(const RightToLeftBrand&) = delete;
    ~RightToLeftBrand();
};

// What the keys for a source of some size begin with.
struct KeyPrefixes {
    std::string lens;       // "1M_" for "1M_u"
    std::string graphics;   // "1MGPU_" for "1MGPU_PTZPan"
    std::string processor;  // "" for "M5_M5_Ru_sita"
};
KeyPrefixes PrefixesFor(Size source);

void StoreCircle(const Section& camera, Size source, const FELensCircle& circle);

}  // namespace harness
