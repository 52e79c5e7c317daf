#pragma once

#include <atomic>

#include "interface/camera_list.h"
#include "interface/host_state.h"
#include "render/input_frames.h"
#include "support/lock.h"

namespace orbilens {

// Frames of all cameras of the process pass one at a time.
extern CriticalSection g_csVideoInput;

// Decides what becomes of each frame that the host pushes. In the steady state it copies the frame once,
// allocates nothing and waits for no rendering.
class FrameIntake {
public:
    FrameIntake(CameraList& cameras, HostState& host) : m_cameras(cameras), m_host(host) {}

    void VideoInput(int nCam, const HostFrame& frame);

    // A playback host's call without a picture.
    void EmptyFrame(int nCam);

    // Drops the next few frames, while the host rearranges its windows.
    void StartSkipPhase() { m_bSkipPhase = true; }

private:
    bool Admit(int nCam);
    void TakePanomorphFrame(IMV1Dlg& viewer, const HostFrame& frame);
    void TakeFisheyeFrame(CFishEyeDlg& viewer, const HostFrame& frame);
    void TakeSteadyFrame(CFishEyeDlg& viewer, CameraSlot& slot, const HostFrame& frame);
    bool HostShowsEveryFrame() { return m_host.identity.Edit()->ShowsEveryFrame(); }

    CameraList& m_cameras;
    HostState& m_host;
    std::atomic<bool> m_bSkipPhase = false;
};

}  // namespace orbilens
