/*
 * Spreads one viewer's frame rate, low-resolution or screen-resolution choice over the cameras in
 * the list. CarryOutRequests takes the flags a viewer has raised, reads the value from that same
 * viewer's settings and passes it to the matching function. Those functions walk a copy of the
 * list, so they do not hold its lock while they change viewers.
 */
#include "interface/apply_all.h"

#include "lenses/panomorph/imv1_dlg.h"
#include "viewer/fisheye_dlg.h"

namespace orbilens {

void SetFpsAll(const CameraList& cameras, int fps) {
    for (const tagFisheyeCam& camera : cameras.All()) {
        if (camera.pIMV1Dlg) camera.pIMV1Dlg->View().SetFrameRates(-1, fps);
        if (!camera.pFishEyeDlg) continue;
        const auto view = camera.pFishEyeDlg->State().Edit();
        // The same pair that the panomorph view gets above: for 15 frames a second, -1 and 15.
        view->m_nLocalFps = -1;
        view->m_nGlobalFps = fps;
    }
}

void SetShowSrcLowResAll(const CameraList& cameras, int value) {
    // A value not meant for all leaves the open viewers alone, but is still written to the
    // settings of each camera below.
    const bool meantForAll = IsLowResForAll(value);
    for (const tagFisheyeCam& camera : cameras.All()) {
        if (meantForAll && camera.pIMV1Dlg) camera.pIMV1Dlg->View().SetLowRes(value);
        if (meantForAll && camera.pFishEyeDlg) {
            camera.pFishEyeDlg->State().Edit()->m_nShowSrcLowRes = value;
            camera.pFishEyeDlg->Partner().ShareLowResWithAll(value);
        }
        const CameraSettingsIni ini = camera.Host()->Ini();
        ini.ShortCamera(camera.nCam).SetInt("ShowSrcflag_LowRes", value);
        if (!ini.HasNamedSections()) ini.Camera(camera.nCam).SetInt("ShowSrcflag_LowRes", value);
    }
}

void SetScreenResolutionAll(const CameraList& cameras, int screenRes, bool bestQuality) {
    for (const tagFisheyeCam& camera : cameras.All()) {
        if (!camera.pFishEyeDlg) continue;
        camera.pFishEyeDlg->State().Edit()->m_bBestQuality = bestQuality;
        camera.pFishEyeDlg->Modes().SetScreenResolution(screenRes);
    }
}

void CarryOutRequests(CFishEyeDlg& viewer, const CameraList& cameras) {
    ApplyAllRequests& requests = viewer.Requests();
    // The exchange reads and clears the flag in one step, so a request raised while this one is
    // being carried out waits for the next call instead of being lost.
    if (requests.m_bFpsApplyAll.exchange(false)) SetFpsAll(cameras, viewer.State().Get().m_nGlobalFps);
    if (requests.m_bLowResApplyAll.exchange(false))
        SetShowSrcLowResAll(cameras, viewer.State().Get().m_nShowSrcLowRes);
    if (requests.m_bScreenResApplyAll.exchange(false)) {
        // One snapshot, so that the resolution and the quality belong together.
        const ViewState view = viewer.State().Get();
        SetScreenResolutionAll(cameras, view.m_nScreenRes, view.m_bBestQuality);
    }
}

void CarryOutRequests(IMV1Dlg& viewer, const CameraList& cameras) {
    ApplyAllRequests& requests = viewer.Requests();
    if (requests.m_bFpsApplyAll.exchange(false)) SetFpsAll(cameras, viewer.View().Settings().m_nGlobalFps);
    if (requests.m_bLowResApplyAll.exchange(false))
        SetShowSrcLowResAll(cameras, viewer.View().Settings().m_nLowRes);
}

}  // namespace orbilens
