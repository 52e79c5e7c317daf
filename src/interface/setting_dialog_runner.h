#pragma once

#include <atomic>
#include <memory>

#include "interface/camera_list.h"
#include "interface/host_state.h"
#include "interface/setting_dlg.h"

namespace orbilens {

// Runs a component object's settings dialog, and hands what the user arranged there to the camera's own
// viewer.
class SettingDialogRunner {
public:
    SettingDialogRunner(CameraList& cameras, HostState& host) : m_cameras(cameras), m_host(host) {}
    // A host may release its object while the dialog is up. The run then ends, and takes nothing over.
    ~SettingDialogRunner();

    // Does nothing while any settings dialog of the process is open.
    void ShowSettingDialog(int nCam, int nType);
    void PushSettingFrame(int nCam, const HostFrame& frame) { m_SettingDlg->PushFrame(nCam, frame); }

private:
    SettingCamera Prepare(int nCam, int viewerKind);
    HWND FindOwner(int nCam) const;
    void TakeOver(int nCam);
    void RestartTracking() const;
    void RequestVideoSize(int nCam, Size size) const;

    CameraList& m_cameras;
    HostState& m_host;
    const std::shared_ptr<FEv90SettingDlg> m_SettingDlg = std::make_shared<FEv90SettingDlg>();
    const std::shared_ptr<std::atomic<bool>> m_pReleased = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace orbilens
