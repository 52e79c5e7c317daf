// What a panomorph camera remembers, and its keys in the file that all hosts share.
#pragma once

#include "panomorph/view_types.h"
#include "support/host_identity.h"
#include "support/ini_file.h"

namespace orbilens {

using panomorph::CameraPosition;
using panomorph::Pose;
using panomorph::ViewType;

struct PanomorphSettings {
    ViewType m_nViewType = ViewType::Ptz;
    CameraPosition m_nCameraPosition = CameraPosition::Ceiling;
    int m_nAutoPanStep = 0;  // 0 is off; the sign is the direction
    int m_nLowRes = 0;       // 1 and 2 show the raw frame in a small window
    int m_nLocalFps = 30;    // negative: the global rate holds
    int m_nGlobalFps = 30;

    int FramesPerSecond() const {
        const int fps = m_nLocalFps >= 0 ? m_nLocalFps : m_nGlobalFps;
        return fps >= 1 ? fps : 30;
    }
};

class PanomorphIni {
public:
    PanomorphIni(const HostIdentity& host, int nCam);

    // Values that name no view type or position count as missing.
    PanomorphSettings Load() const;
    // The frame rates are not among what this writes.
    void Save(const PanomorphSettings& settings, bool lensRecognised) const;
    void SaveViewType(ViewType type) const;
    void SaveLowRes(int lowRes) const;
    void SaveFrameRates(const PanomorphSettings& settings) const;

    // Angles come back rounded down to whole degrees.
    Pose LoadPose(ViewType type, int view) const;
    void SavePose(ViewType type, int view, Pose pose) const;

    bool WasLensRecognised() const;

private:
    const IniSection m_camera;
    const IniSection m_global;
};

}  // namespace orbilens
