#include "interface/setting_dialog_runner.h"

#include <orbilens/messages.h>

#include "lenses/panomorph/imv1_dlg.h"
#include "render/present/pane_table.h"
#include "support/trace.h"
#include "viewer/fisheye_dlg.h"
#include "viewer/tour/tour_messages.h"

namespace orbilens {
namespace {

// The nType of ShowSettingDialog.
constexpr int kFisheyeDialog = 1;
constexpr int kPanomorphDialog = 2;

// Viewers know of one settings dialog only, so runs take turns.
class Turn {
public:
    Turn() : m_bHeld(!s_bTaken.exchange(true)) {}
    Turn(const Turn&) = delete;
    ~Turn() {
        if (m_bHeld) s_bTaken = false;
    }

    explicit operator bool() const { return m_bHeld; }

private:
    static inline std::atomic<bool> s_bTaken = false;
    const bool m_bHeld;
};

FEParams WithoutCircles(const FEParams& record) {
    return {.nCam = record.nCam,
            .nW = record.nW,
            .nH = record.nH,
            .FETYPE = record.FETYPE,
            .nMount = record.nMount};
}

}  // namespace

SettingDialogRunner::~SettingDialogRunner() {
    *m_pReleased = true;
    m_SettingDlg->Destroy();
}

void SettingDialogRunner::ShowSettingDialog(int nCam, int nType) {
    if (nType != kFisheyeDialog && nType != kPanomorphDialog) return;
    const Turn turn;
    if (!turn) return;

    // The host gets to run in the callback and under the dialog, and this object may not outlast either.
    const auto dialog = m_SettingDlg;
    const auto released = m_pReleased;

    const SettingCamera camera = Prepare(nCam, nType == kPanomorphDialog ? FE_CAM_IMV1 : FE_CAM_FISHEYE);
    RequestVideoSize(nCam, kFullSizeStream);
    if (*released) return;
    dialog->Run(camera, FindOwner(nCam));
    if (*released) return;

    TakeOver(nCam);
    if (nType == kFisheyeDialog) RestartTracking();
    if (g_pNodePanes.Has(nCam) || !m_host.m_pFishcallback) return;
    RequestVideoSize(nCam, kNoStreamWanted);
    Trace("Zorim__Fish_ZanFE_DoModal_SetVoxSize_000000000_nCam=%d", nCam);
}

SettingCamera SettingDialogRunner::Prepare(int nCam, int viewerKind) {
    SettingCamera camera;
    camera.m_nCam = nCam;
    camera.m_nViewerKind = viewerKind;
    camera.host = m_host.identity.Get();
    camera.m_bAllowAlignment = camera.host.m_strHostName == kPlaybackHost || g_bAlignEnabled[nCam];

    const Lock lock(m_cameras.m_csCams);
    const CameraSlot& slot = m_cameras.Slot(nCam, lock);
    const auto viewer = m_cameras.Find(nCam).pFishEyeDlg;
    const FEParams& record = slot.m_feParamsCam;
    // Once the file has the circle, the user may have aligned it; the record's would undo that.
    const bool circleIsStored = slot.m_pStoredFamily || (viewer && viewer->State().Get().m_bSetUp);
    camera.m_feParams = circleIsStored ? WithoutCircles(record) : record;
    if (camera.m_feParams.nW == 0) {
        camera.m_feParams.nW = slot.m_MainStream.size.width;
        camera.m_feParams.nH = slot.m_MainStream.size.height;
    }
    // The nested viewer starts from the file.
    if (viewer) viewer->Settings().WriteToIni();
    return camera;
}

// The host names no window for the dialog: the user is in the active one, or else looking at the camera.
HWND SettingDialogRunner::FindOwner(int nCam) const {
    if (const HWND active = GetActiveWindow()) return GetAncestor(active, GA_ROOTOWNER);
    const tagFisheyeCam camera = m_cameras.Find(nCam);
    const CameraWindow* const window = camera.Window();
    return window && window->IsOnWindowThread() ? GetAncestor(window->Handle(), GA_ROOT) : nullptr;
}

void SettingDialogRunner::TakeOver(int nCam) {
    const Lock lock(m_cameras.m_csCams);
    const tagFisheyeCam camera = m_cameras.Find(nCam);
    if (camera.pIMV1Dlg) camera.pIMV1Dlg->View().LoadSettings();
    if (const auto& viewer = camera.pFishEyeDlg) {
        MainStream& main = m_cameras.Slot(nCam, lock).m_MainStream;
        const Size stream = main.size.IsEmpty() ? viewer->State().Get().SourceSize() : main.size;
        // A viewer that has seen no frame reads the file with its first.
        if (stream.IsEmpty()) return;
        main.circle = viewer->Settings().ReadToIni(stream);
        viewer->Panes().RepeatSizeRequest();

        if (viewer->State().Get().m_nModeCode == ViewMode::Single) {
            viewer->OnWindowThread([window = viewer->Handle()] {
                SendMessageW(window, WM_FE_GUARDTOUR_ENABLE, 0, kStartTourIfEnabled);
            });
        }
    }
}

// The plug-in's own settings may have been changed from the nested viewer.
void SettingDialogRunner::RestartTracking() const {
    for (const tagFisheyeCam& camera : m_cameras.All()) {
        const auto& viewer = camera.pFishEyeDlg;
        if (viewer && viewer->State().Get().IsTracking()) viewer->Tracking().StartObjectTracking();
    }
}

// The camera need not be open in this object, so this does not go through a camera's own link.
void SettingDialogRunner::RequestVideoSize(int nCam, Size size) const {
    HostLink host(nCam);
    host.SetCallBack(m_host.m_pFishcallback);
    host.RequestVideoSize(size);
}

}  // namespace orbilens
