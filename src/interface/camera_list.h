#pragma once

#include <array>
#include <memory>
#include <vector>

#include <orbilens/orbilens.h>

#include "render/core/geometry.h"
#include "render/core/view_types.h"
#include "support/lock.h"

namespace orbilens {

class CFishEyeDlg;
class CameraWindow;
class HostLink;
class IMV1Dlg;
struct ResolutionFamily;
class WADE;

constexpr bool IsCameraNumber(int nCam) {
    return nCam >= 0 && nCam < FE_MAX_CAMERAS;
}

// An open camera. Every operation works on a copy of its own, which keeps the camera's object alive
// whatever other threads open or close meanwhile.
struct tagFisheyeCam {
    int nCam = -1;
    int nType = FE_CAM_FISHEYE;
    std::shared_ptr<CFishEyeDlg> pFishEyeDlg;
    std::shared_ptr<IMV1Dlg> pIMV1Dlg;
    std::shared_ptr<WADE> pWADE;

    explicit operator bool() const { return nCam >= 0; }

    // Null when the camera's kind has none.
    CameraWindow* Window() const;
    HostLink* Host() const;
};

// The largest frames that a camera has delivered, and the lens circle in their pixels.
struct MainStream {
    LensCircle circle{640, 480, 320, 320};
    Size size;  // empty until one is known
};

// The pair that a camera is, or last was, one half of.
struct FEPptzGroup {
    bool active = false;
    int fisheye = -1;
    int partner = -1;  // the motorised camera
};

// What a component object knows of a camera number, whether or not the camera is open.
struct CameraSlot {
    MainStream m_MainStream;
    bool m_bConnLost = false;
    FEPptzGroup m_PptzGroup;

    // The host's last lens record, and the family whose circle has gone from it into the settings file.
    FEParams m_feParamsCam;
    const ResolutionFamily* m_pStoredFamily = nullptr;

    // Of frame intake.
    unsigned m_dwLastFrameTick = 0;
    Size m_desktopAtSetUp;
};

// The cameras of one component object.
class CameraList {
public:
    // Guards the list and the slots. It is also held across work that must see a slot unchanged.
    mutable CriticalSection m_csCams{LockRank::Cameras};

    // The first record of that number; an empty one when there is none.
    tagFisheyeCam Find(int nCam) const;
    std::vector<tagFisheyeCam> All() const;
    void Add(tagFisheyeCam camera);
    tagFisheyeCam Remove(int nCam);

    // The lock is asked for as a reminder to hold m_csCams.
    CameraSlot& Slot(int nCam, const Lock&) { return m_slots.at(static_cast<size_t>(nCam)); }

private:
    std::vector<tagFisheyeCam> m_arrCams;  // in the order of Open
    std::array<CameraSlot, FE_MAX_CAMERAS> m_slots;
};

}  // namespace orbilens
