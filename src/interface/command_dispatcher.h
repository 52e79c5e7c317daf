#pragma once

#include "interface/camera_list.h"
#include "interface/host_state.h"

namespace orbilens {

// One call of IFishEye::SetInfo.
struct Command {
    int nCam;
    tagFisheyeCam camera;  // empty when that camera is not open
    int nValue;
    void* pParam;

    template <typename Record>
    Record& Param() const {
        return *static_cast<Record*>(pParam);
    }
};

// Runs the host's numbered commands, on the calling thread and with no lock held.
class CommandDispatcher {
public:
    CommandDispatcher(CameraList& cameras, HostState& host) : m_cameras(cameras), m_host(host) {}

    void SetInfo(int nCam, int iCmd, int nValue, void* pParam);

private:
    void SetViewMode(const Command& command);
    void SetHostNames(const Command& command);
    void SetWindowed(const Command& command);
    void SetConnectionLost(const Command& command);

    CameraList& m_cameras;
    HostState& m_host;
};

}  // namespace orbilens
