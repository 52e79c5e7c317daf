// A wide-angle camera's field of view, and its keys in the host's settings file.
#pragma once

#include <algorithm>
#include <atomic>

#include "render/input_frames.h"
#include "support/settings_file.h"

namespace orbilens {

// In degrees.
constexpr int kDefaultFov = 120;
constexpr int kMaxFov = 180;

constexpr int ClampFov(int fov) {
    return std::clamp(fov, 0, kMaxFov);
}

// A field of view that is chosen for one camera goes for all.
inline std::atomic<bool> g_bFovApplyAll = false;

class FovSettings {
public:
    FovSettings(const CameraSettingsIni& ini, int nCam)
        : m_camera(ini.Camera(nCam)), m_global(ini.Global()) {}

    void LoadApplyAll() const;

    // The value for all cameras, or the camera's own.
    int InForce(bool applyAll) const;
    // What a stream starts with. RGB24 streams do not heed Apply All.
    int ForFirstFrame(PixelFormat format) const;
    // What a host is told when it asks.
    int ForHost() const;

    void SaveFov(int fov) const;

private:
    int OwnOrGlobal(int fallback) const;

    const IniSection m_camera;
    const IniSection m_global;
};

}  // namespace orbilens
