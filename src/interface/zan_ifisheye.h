#pragma once

#include <vector>

#include <orbilens/orbilens.h>

#include "interface/camera_list.h"
#include "interface/camera_sessions.h"
#include "interface/command_dispatcher.h"
#include "interface/frame_intake.h"
#include "interface/host_state.h"
#include "interface/setting_dialog_runner.h"
#include "interface/wide_angle_cameras.h"
#include "support/handles.h"

namespace orbilens {

// The component object: the border between the host and the library. It checks the host's arguments,
// hands each operation to the part that owns it, and lets no exception out.
class ZanIFishEye final : public IFishEye {
public:
    ZanIFishEye();
    // Closes the cameras that the host left open: their threads must not outlive the DLL.
    ~ZanIFishEye();

    HWND Open(int nCam, HWND hParent, int nType) override;
    int Close(int nCam) override;
    BYTE SetCallBack(CFishEyeCallBack* pCallBack) override;
    int MoveCameraWindow(int nCam, RECT* pRect) override;
    int VideoInput(int nCam, BYTE* pData, int nWidth, int nHeight, int nFormat, BYTE bBottomUp) override;
    int SetInfo(int nCam, int iCmd, int nValue, void* pParam) override;
    int SetISDDR(int nCam, BOOL b) override;
    int EnableImageAlignment(int nCam, BOOL b) override;
    int GetSnapShot(int nCam, FESnapShot* pOut) override;
    int SetWideAngleFov(int nCam, BYTE* pFrame, int nWidth, int nHeight, int nMode, BOOL bFlip) override;
    int WideAngleInput(int nCam, BYTE* pIn, BYTE* pOut, int nWidth, int nHeight, int nMode,
                       int nReserved) override;
    int PushSettingFrame(int nCam, BYTE* pData, int nWidth, int nHeight, int nFormat, BYTE bBottomUp,
                         int nMode) override;
    int ShowSettingDialog(int nCam, int nType) override;

private:
    const std::vector<UniqueHandle> m_events;
    HostState m_host;
    CameraList m_cameras;
    CameraSessions m_sessions{m_cameras, m_host};
    SettingDialogRunner m_settingDialog{m_cameras, m_host};
    FrameIntake m_intake{m_cameras, m_host};
    WideAngleCameras m_wideAngle{m_cameras, m_host};
    CommandDispatcher m_commands{m_cameras, m_host, m_wideAngle, m_intake};
};

}  // namespace orbilens
