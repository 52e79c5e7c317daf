#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "library.h"

namespace host {

// One camera's section of the file in which the library keeps its views. The library reads it when the
// camera's first frame arrives, and writes it when the camera is closed.
class CameraSettings {
public:
    CameraSettings(const HostNames& names, int camera, int kind = FE_CAM_FISHEYE);

    std::optional<int> Read(const std::string& key) const;
    void Write(const std::string& key, int value);

private:
    std::filesystem::path m_path;
    std::wstring m_section;
};

}  // namespace host
