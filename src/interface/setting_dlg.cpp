#include "interface/setting_dlg.h"

#include <algorithm>
#include <utility>

#include <orbilens/messages.h>

#include "render/present/setting_dialog_state.h"
#include "support/text.h"
#include "viewer/tour/guard_tour_dlg.h"
#include "viewer/viewer_timers.h"

namespace orbilens {
namespace {

constexpr ViewerTimer kFeedTimer{1, 33};

// In pixels.
constexpr SIZE kDialogSize{800, 516};
constexpr SIZE kViewerSize{768, 420};
constexpr SIZE kGuardTourSize{280, 510};
constexpr int kTopMargin = 10;
constexpr int kGuardTourGap = 10;
constexpr Size kSmallestFrame{1000, 240};

constexpr DialogText kTexts[] = {
    {DialogText::kCaption, "IDS_Fisheye_Settings", L"FESetting Dialog"},
    {IDOK, "IDOK", L"OK"},
};

// A run has room for frames as wide as its first, and up to half as high again.
bool FitsRoomOf(Size first, Size frame) {
    return frame.width == first.width && frame.height * 2 <= first.height * 3;
}

void MoveTo(HWND window, int x, int y) {
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Puts `side` to the right of `main`, which moves left if the monitor ends too soon. On a monitor that is
// too narrow for both they overlap.
void PlaceBeside(HWND side, HWND main) {
    MONITORINFO monitor{sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& screen = monitor.rcWork;
    RECT mainArea{};
    RECT sideArea{};
    GetWindowRect(main, &mainArea);
    GetWindowRect(side, &sideArea);

    const LONG wanted = mainArea.right + kGuardTourGap;
    const LONG x = std::max(screen.left, std::min(wanted, screen.right - (sideArea.right - sideArea.left)));
    const LONG y =
        std::max(screen.top, std::min(mainArea.top, screen.bottom - (sideArea.bottom - sideArea.top)));
    if (x < wanted) MoveTo(main, std::max(screen.left, mainArea.left - (wanted - x)), mainArea.top);
    MoveTo(side, x, y);
}

}  // namespace

void FEv90SettingDlg::Run(const SettingCamera& camera, HWND owner) {
    m_camera = camera;
    DoModal(owner);
}

void FEv90SettingDlg::PushFrame(int nCam, const HostFrame& frame) {
    if (frame.size.width < kSmallestFrame.width || frame.size.height < kSmallestFrame.height) return;
    const Lock lock(m_csLock);
    if (nCam != m_nFedCam) return;
    const Size first = m_firstFrameSize.IsEmpty() ? frame.size : m_firstFrameSize;
    if (FitsRoomOf(first, frame.size) && m_frames.Store(frame)) m_firstFrameSize = first;
}

LRESULT FEv90SettingDlg::WindowProc(const ui::Message& message) {
    switch (message.id) {
        case WM_DESTROY: OnDestroy(); break;
        case WM_TIMER: OnFeedTimer(); return 0;
        case WM_FE_SHOW_GUARDTOUR: OnShowGuardTour(); return 0;
        case WM_FE_HIDE_GUARDTOUR: OnHideGuardTour(); return 0;
    }
    return LocalizedDialog::WindowProc(message);
}

bool FEv90SettingDlg::OnInitDialog() {
    Localize(kTexts);
    ResizeAround(IDOK, kDialogSize);
    CentreOn(GetWindow(Handle(), GW_OWNER));
    CentreViewArea();

    // The nested viewer is made inside an open dialog: it starts no tour, and its size changes no request.
    g_hSettingDlg = Handle();
    g_bSettingDlgOpen = true;
    CreateNestedObject();
    if (m_pFishEye) SetupNestedViewer();
    kFeedTimer.Start(Handle());

    const Lock lock(m_csLock);
    m_nFedCam = m_camera.m_nCam;
    return true;
}

// The nested viewer appends its items to this; the dialog has none of its own.
HMENU FEv90SettingDlg::GetHostMenu(int, int, HWND* pHostWnd) {
    *pHostWnd = Handle();
    m_menuHost.reset(CreatePopupMenu());
    return m_menuHost.get();
}

void FEv90SettingDlg::OnDestroy() {
    kFeedTimer.Stop(Handle());
    {
        const Lock lock(m_csLock);
        m_nFedCam = -1;
        m_firstFrameSize = {};
        m_frames.Release();
    }
    if (const auto dialog = m_dlgGuardTour.lock()) dialog->Destroy();
    // The nested viewer must be known as such to its last pass, or that would go into the host's panes.
    ReleaseNestedObject();
    m_menuHost.reset();
    g_bSettingDlgOpen = false;
    g_hSettingDlg = nullptr;
    g_hSettingViewer = nullptr;
}

// The viewer gets the newest frame whether or not it is new: a drag moves a view once for each frame.
void FEv90SettingDlg::OnFeedTimer() {
    const auto frame = m_frames.Latest();
    const auto nested = m_pFishEye;
    if (!frame || !nested) return;
    const ConstYuy2View upright = frame->Yuy2();
    nested->VideoInput(m_camera.m_nCam, const_cast<BYTE*>(upright.pixels), upright.width, upright.height,
                       FE_FMT_YUV, FALSE);
}

void FEv90SettingDlg::OnShowGuardTour() {
    auto dialog = m_dlgGuardTour.lock();
    if (!dialog) {
        m_dlgGuardTour = dialog =
            std::make_shared<GuardTourDlg>(g_hSettingViewer, m_camera.host, m_camera.m_nCam);
        if (!dialog->Create(Handle())) return;
        dialog->ResizeAround(IDOK, kGuardTourSize);
    }
    PlaceBeside(dialog->Handle(), Handle());
    ShowWindow(dialog->Handle(), SW_SHOW);
}

void FEv90SettingDlg::OnHideGuardTour() {
    if (const auto dialog = m_dlgGuardTour.lock()) ui::SetVisible(dialog->Handle(), false);
}

// With equal margins the viewer is in the same place whichever way the dialog reads.
void FEv90SettingDlg::CentreViewArea() {
    SetWindowPos(Item(IDC_SETTINGS_VIEW), nullptr, (ClientSize().cx - kViewerSize.cx) / 2, kTopMargin,
                 kViewerSize.cx, kViewerSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FEv90SettingDlg::CreateNestedObject() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<const wchar_t*>(ui::ThisModule()), &module);
    m_hModule.reset(module);

    decltype(&IFishEye_Create) create = nullptr;
    decltype(&IFishEye_Release) release = nullptr;
    if (Resolve(module, "IFishEye_Create", create) && Resolve(module, "IFishEye_Release", release))
        m_pFishEye.reset(create(), release);
}

void FEv90SettingDlg::SetupNestedViewer() {
    const int nCam = m_camera.m_nCam;
    FEHostNames names{};
    ToField(m_camera.host.m_strHostName, names.szFirst);
    ToField(m_camera.host.m_strHostSuffix, names.szSecond);
    m_pFishEye->SetInfo(nCam, FE_CMD_SET_APNAME_GUID, 0, &names);

    g_hSettingViewer = m_pFishEye->Open(nCam, Item(IDC_SETTINGS_VIEW), m_camera.m_nViewerKind);
    m_pFishEye->SetCallBack(this);
    m_pFishEye->SetInfo(nCam, FE_CMD_SET_PPTZ_GROUP, -1, nullptr);
    RECT place{0, 0, kViewerSize.cx, kViewerSize.cy};
    m_pFishEye->MoveCameraWindow(nCam, &place);
    if (m_camera.m_nViewerKind == FE_CAM_FISHEYE) {
        m_pFishEye->EnableImageAlignment(nCam, m_camera.m_bAllowAlignment);
        m_pFishEye->SetInfo(nCam, FE_CMD_SET_FE_PARAMS, 0, &m_camera.m_feParams);
    }
}

void FEv90SettingDlg::ReleaseNestedObject() {
    if (m_pFishEye) m_pFishEye->Close(m_camera.m_nCam);
    m_pFishEye.reset();
    m_hModule.reset();
}

}  // namespace orbilens
