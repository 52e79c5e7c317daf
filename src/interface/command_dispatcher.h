/*
 * Turns the host's numbered calls into calls on the parts that carry them out. A Command bundles
 * the camera number, that camera's entry, the integer and the untyped pointer, so the handlers
 * share one signature and SetInfo can choose among them by number. The dispatcher keeps references
 * only, so the camera list, host state, wide-angle cameras and frame intake must outlive it.
 */
#pragma once

#include "interface/camera_list.h"
#include "interface/frame_intake.h"
#include "interface/host_state.h"
#include "interface/wide_angle_cameras.h"

namespace orbilens {

// One call of IFishEye::SetInfo.
struct Command {
    int nCam;
    tagFisheyeCam camera;  // empty when that camera is not open
    int nValue;
    void* pParam;

    template <typename Record>
    Record& Param() const {
        // The cast is unchecked: the handler must name the record type that its command number
        // implies, and must test pParam first wherever null is allowed.
        return *static_cast<Record*>(pParam);
    }
};

// Runs the host's numbered commands, on the calling thread and with no lock held.
class CommandDispatcher {
public:
    CommandDispatcher(CameraList& cameras, HostState& host, WideAngleCameras& wideAngle, FrameIntake& intake)
        : m_cameras(cameras), m_host(host), m_wideAngle(wideAngle), m_intake(intake) {}

    void SetInfo(int nCam, int iCmd, int nValue, void* pParam);

private:
    void SetFeParams(const Command& command);
    void GetFeParams(const Command& command);
    void SetViewMode(const Command& command);
    void Pause(const Command& command);
    void SetHostMenu(const Command& command);
    // The wide-angle handlers pass on the bare number and leave the looked-up camera entry unused.
    void SetWideFov(const Command& command) { m_wideAngle.SetFov(command.nCam, command.Param<int>()); }
    void GetWideFov(const Command& command) { m_wideAngle.GetFov(command.nCam, command.Param<int>()); }
    void WideFrameIn(const Command& command) {
        m_wideAngle.StoreStill(command.nCam, command.Param<FEWideFrame>());
    }
    void SetShareMemOutput(const Command& command);
    void SetHostNames(const Command& command);
    void WriteToIni(const Command& command);
    void GetFeInfo(const Command& command);
    void CopyHostIni(const Command& command);
    void GetImage(const Command& command);
    void Node(const Command& command);
    void SetBackgroundColor(const Command& command);
    void SetPair(const Command& command);
    void SetWindowed(const Command& command);
    void SetConnectionLost(const Command& command);

    CameraList& m_cameras;
    HostState& m_host;
    WideAngleCameras& m_wideAngle;
    FrameIntake& m_intake;
};

}  // namespace orbilens
