// The way back to the host. Every call is made with no lock of the library held: a caller that holds one
// has its call made as soon as it lets go, so the host may do anything in it, even close the camera.
#pragma once

#include <atomic>

#include <orbilens/orbilens.h>

#include "render/core/geometry.h"
#include "support/host_identity.h"
#include "support/lock.h"
#include "support/settings_file.h"

namespace orbilens {

// The video sizes with a meaning of their own.
constexpr Size kFullSizeStream{9999, 9999};
constexpr Size kNoStreamWanted{0, 0};

// A camera's view of its host: who it is, and how to tell it something. May be used on any thread but a
// draw thread, which has such a call posted to its window.
class HostLink {
public:
    explicit HostLink(int nCam) : m_nCam(nCam) {}

    int Camera() const { return m_nCam; }

    HostIdentity Identity() const { return m_identity.Get(); }
    void SetIdentity(const HostIdentity& identity) { *m_identity.Edit() = identity; }
    CameraSettingsIni Ini() const { return CameraSettingsIni(Identity()); }

    CFishEyeCallBack* CallBack() const { return m_pCallBack; }
    void SetCallBack(CFishEyeCallBack* callBack) { m_pCallBack = callBack; }

    void OnViewModeChanged(int mode) const;
    void RequestWindowSize(Size size) const;
    void RequestVideoSize(Size size) const { RequestVideoSize(m_nCam, size); }
    void RequestVideoSize(int nCam, Size size) const;

    // Sends an event whose data is a copy of `record`.
    template <typename Record>
    void SendEvent(int nCam, int nCode, int nSize, Record record) const {
        if (CFishEyeCallBack* const callBack = CallBack()) {
            AfterLocks([=]() mutable { callBack->OnFishEyeEvent(nCam, nCode, nSize, &record); });
        }
    }

private:
    const int m_nCam;
    Guarded<HostIdentity> m_identity;
    std::atomic<CFishEyeCallBack*> m_pCallBack = nullptr;
};

}  // namespace orbilens
