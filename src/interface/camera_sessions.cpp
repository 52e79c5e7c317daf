#include "interface/camera_sessions.h"

#include <memory>
#include <utility>

#include "interface/camera_pairs.h"
#include "interface/frame_intake.h"
#include "interface/node_requests.h"
#include "interface/settings_install.h"
#include "lenses/panomorph/imv1_dlg.h"
#include "lenses/wide_angle/wade.h"
#include "render/gpu/fisheye_v2.h"
#include "render/memory_budget.h"
#include "support/host_call_lock.h"
#include "support/trace.h"
#include "ui/window.h"
#include "viewer/fisheye_dlg.h"
#include "viewer/menu/host_menu.h"
#include "viewer/partner/partner_channel.h"

namespace orbilens {
namespace {

constexpr Size kInitialWindowSize{768, 420};

// The source is not known when a camera is opened, so the budget assumes a large one.
constexpr Size kAssumedSource{2048, 0};

void DecideBudget(CFishEyeDlg& viewer, const HostIdentity& host) {
    if (g_bGpuReady) {
        g_bApplyAllCpu = false;
    } else if (IsMemoryOverBudget(viewer.State().Get(), kAssumedSource, host.IsPlayback())) {
        viewer.State().Edit()->m_bOverBudget = true;
    }
}

void StartPartnerIfNeeded(CFishEyeDlg& viewer) {
    if (!viewer.State().Get().m_bOverBudget || !viewer.Partner().CanBeServed() ||
        viewer.Partner().StartPartner())
        return;
    viewer.State().Edit()->m_bInputError = true;
    const std::wstring caption = L"Error Message: Cam" + std::to_wstring(viewer.Host().Camera());
    MessageBoxW(viewer.Handle(), L"Open Morvalex_ShareMemory.exe Failed", caption.c_str(), MB_OK);
}

}  // namespace

HWND CameraSessions::Open(int nCam, HWND hParent, int nType) {
    Trace("Zorim__ZanIFishEye_Open_Cam=%d", nCam);
    if (!hParent) {
        Trace("Zorim__hParent==NULL");
        return nullptr;
    }
    switch (nType) {
        case FE_CAM_FISHEYE:
        case FE_CAM_FISHEYE_SMALL: return OpenFisheye(nCam, hParent, nType);
        case FE_CAM_IMV1: return OpenPanomorph(nCam, hParent);
        case FE_CAM_WIDE_ANGLE: return OpenWideAngle(nCam, hParent);
        case FE_CAM_FISHEYE_PARTNER: return OpenForPartner(nCam, hParent);
        default: return nullptr;
    }
}

HWND CameraSessions::OpenFisheye(int nCam, HWND hParent, int nType) {
    // Once a viewer has found the block, its creator's name for the host names the files, unless the
    // graphics card leaves room for every camera.
    if (!g_bGpuReady) {
        const std::string creatorsName = PartnerChannel::MappedBlockNames().m_strHostName;
        if (!creatorsName.empty()) m_host.identity.Edit()->m_strHostName = creatorsName;
    }
    const HostIdentity host = m_host.identity.Get();
    const std::string shareName = InstallSettingsFiles(host);

    const auto viewer = std::make_shared<CFishEyeDlg>(nCam, host);
    const PartnerLink::Place place = viewer->Partner().Connect(shareName);
    if (!viewer->Create(hParent)) {
        viewer->Partner().Disconnect();
        return hParent;
    }
    // A second viewer of a camera, such as the settings dialog's, can have no partner: it must try to fit.
    if (place != PartnerLink::Place::Taken || g_bGpuReady) DecideBudget(*viewer, host);
    StartPartnerIfNeeded(*viewer);
    Register({.nCam = nCam, .nType = nType, .pFishEyeDlg = viewer});
    if (!m_host.m_bWindowed) return hParent;

    if (host.IsPlayback()) g_pMenuViewer = viewer->Handle();
    MoveWindow(viewer->Handle(), 0, 0, kInitialWindowSize.width, kInitialWindowSize.height, TRUE);
    ui::SetVisible(viewer->Handle(), !host.PlacesBeforeShowing());
    return viewer->Handle();
}

HWND CameraSessions::OpenForPartner(int nCam, HWND hParent) {
    const auto viewer =
        std::make_shared<CFishEyeDlg>(nCam, m_host.identity.Get(), CFishEyeDlg::Side::Partner);
    if (!viewer->Create(hParent)) return nullptr;
    viewer->Service().Connect();
    ui::SetVisible(viewer->Handle(), true);
    Register({.nCam = nCam, .nType = FE_CAM_FISHEYE_PARTNER, .pFishEyeDlg = viewer});
    return viewer->Handle();
}

HWND CameraSessions::OpenPanomorph(int nCam, HWND hParent) {
    Trace("Zorim__FishEyeFormat_IMV1");
    const auto viewer = std::make_shared<IMV1Dlg>(nCam, m_host.identity.Get());
    if (!viewer->Create(hParent)) return nullptr;
    MoveWindow(viewer->Handle(), 0, 0, kInitialWindowSize.width, kInitialWindowSize.height, TRUE);
    ui::SetVisible(viewer->Handle(), true);
    Register({.nCam = nCam, .nType = FE_CAM_IMV1, .pIMV1Dlg = viewer});
    return viewer->Handle();
}

HWND CameraSessions::OpenWideAngle(int nCam, HWND hParent) {
    Trace("Zorim_Open_WALD_nCam=%d", nCam);
    const auto dewarper = std::make_shared<WADE>(nCam);
    dewarper->Host().SetIdentity(m_host.identity.Get());
    Register({.nCam = nCam, .nType = FE_CAM_WIDE_ANGLE, .pWADE = dewarper});
    Trace("Zorim_Open_WALD_1");
    return hParent;
}

void CameraSessions::Register(tagFisheyeCam camera) {
    const Lock lock(m_cameras.m_csCams);
    camera.Host()->SetCallBack(m_host.m_pFishcallback);
    m_cameras.Slot(camera.nCam, lock).m_dwLastFrameTick = 0;
    m_cameras.Add(camera);
    FollowPair(m_cameras, camera.nCam);
    AdoptNodePanes(camera);
}

// A viewer that renders for another process ends with its component object.
void CameraSessions::Close(int nCam) {
    const auto viewer = m_cameras.Find(nCam).pFishEyeDlg;
    if (!viewer || !viewer->State().Get().m_bRemoteRenderer) CloseCamera(nCam);
}

void CameraSessions::CloseCamera(int nCam) {
    Trace("Zorim_ZanIFishEye_Close_Cam=%d", nCam);
    if (m_host.m_bWindowed) g_nImv1ViewCode = 0;
    tagFisheyeCam camera;
    {
        // A frame call that has found the camera ends first; no later one finds it.
        const Lock lock(g_csVideoInput);
        camera = m_cameras.Remove(nCam);
    }
    if (camera.pFishEyeDlg) LeavePair(m_cameras, nCam);
    if (camera.pFishEyeDlg) camera.pFishEyeDlg->Close();
    if (camera.pIMV1Dlg) camera.pIMV1Dlg->Close();
    if (camera.pWADE) Trace("Zorim_close_Wald_ok");
    // An earlier Close may have left a window to a busy thread that has ended since.
    ui::Window::LetGoOfWindowsGoneWithTheirThreads();
}

void CameraSessions::CloseAll() {
    for (const tagFisheyeCam& camera : m_cameras.All()) CloseCamera(camera.nCam);
}

void CameraSessions::MoveCameraWindow(int nCam, const RECT& rect) {
    constexpr int64_t kLargestSide = 32767;
    const int64_t width = int64_t{rect.right} - rect.left;
    const int64_t height = int64_t{rect.bottom} - rect.top;
    const tagFisheyeCam camera = m_cameras.Find(nCam);
    CameraWindow* const window = camera.Window();
    if (!window || width < 0 || height < 0 || width > kLargestSide || height > kLargestSide) return;

    if (camera.pFishEyeDlg) camera.pFishEyeDlg->Partner().OnMoved(rect);
    const bool show =
        camera.pFishEyeDlg && m_host.m_bWindowed && m_host.identity.Edit()->PlacesBeforeShowing();
    // A partner follows the move on the window's thread. A call from another thread returns once it has, or
    // once a message to the partner would have counted as lost, and answers its own windows meanwhile. A
    // window that went with its thread runs nothing.
    const bool awaited = camera.pFishEyeDlg && camera.pFishEyeDlg->State().Get().m_bServedByPartner &&
                         !window->IsOnWindowThread() && IsWindow(window->Handle()) && !HoldsAnyLock();
    const auto moved =
        std::make_shared<UniqueHandle>(awaited ? CreateEventW(nullptr, TRUE, FALSE, nullptr) : nullptr);
    window->OnWindowThread([=] {
        MoveWindow(window->Handle(), rect.left, rect.top, static_cast<int>(width), static_cast<int>(height),
                   TRUE);
        if (show) ui::SetVisible(window->Handle(), true);
        if (*moved) SetEvent(moved->get());
    });
    if (const HANDLE done = moved->get())
        WaitAnsweringSentMessages({&done, 1}, PartnerProcess::kAnswerTimeoutMs);
}

}  // namespace orbilens
