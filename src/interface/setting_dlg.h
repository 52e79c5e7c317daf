#pragma once

#include <memory>

#include <orbilens/orbilens.h>

#include "render/input_frames.h"
#include "resources/resource_ids.h"
#include "support/handles.h"
#include "support/host_identity.h"
#include "support/localized_dialog.h"
#include "support/lock.h"

namespace orbilens {

class GuardTourDlg;

// The camera that the settings dialog is to show.
struct SettingCamera {
    int m_nCam = 0;
    int m_nViewerKind = FE_CAM_FISHEYE;
    HostIdentity host;
    FEParams m_feParams;
    bool m_bAllowAlignment = false;
};

// Shows a camera's full viewer to the user of a host that does not. The dialog is a host itself: it opens the
// camera in a second component object, whose viewer saves what the user arranged when the dialog closes.
class FEv90SettingDlg final : public LocalizedDialog, private CFishEyeCallBack {
public:
    FEv90SettingDlg() : LocalizedDialog(IDD_SETTINGS) {}

    // Returns when the dialog has been closed.
    void Run(const SettingCamera& camera, HWND owner);

    // Keeps the frame for the nested viewer, if it is one of the camera on show and matches the first.
    // May be called on any thread; it touches no window and waits for no viewer.
    void PushFrame(int nCam, const HostFrame& frame);

private:
    LRESULT WindowProc(const ui::Message& message) override;
    bool OnInitDialog() override;
    HMENU GetHostMenu(int nCam, int nReserved, HWND* pHostWnd) override;
    void OnDestroy();
    void OnFeedTimer();
    void OnShowGuardTour();
    void OnHideGuardTour();

    void CentreViewArea();
    void CreateNestedObject();
    void SetupNestedViewer();
    void ReleaseNestedObject();

    CriticalSection m_csLock{LockRank::SettingFrame};  // guards the next two, and storing frames
    int m_nFedCam = -1;                                // while the dialog takes frames
    Size m_firstFrameSize;
    InputFrames m_frames;

    // Of the dialog's thread.
    SettingCamera m_camera;
    UniqueModule m_hModule;
    std::shared_ptr<IFishEye> m_pFishEye;
    UniqueMenu m_menuHost;
    std::weak_ptr<GuardTourDlg> m_dlgGuardTour;
};

}  // namespace orbilens
