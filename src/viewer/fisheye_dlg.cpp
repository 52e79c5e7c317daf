#include "viewer/fisheye_dlg.h"

#include <utility>

#include <orbilens/messages.h>

#include "render/gpu/fisheye_v2.h"
#include "render/gpu/gpu_views.h"
#include "render/present/setting_dialog_state.h"
#include "resources/resource_ids.h"
#include "support/error_msg.h"
#include "support/shared_events.h"
#include "support/trace.h"
#include "viewer/gpu_lifetime.h"
#include "viewer/menu/host_menu.h"
#include "viewer/menu_ids.h"
#include "viewer/panes/node_max_size.h"
#include "viewer/viewer_timers.h"

namespace orbilens {

CFishEyeDlg::CFishEyeDlg(int nCam, const HostIdentity& host, Side side)
    : CameraWindow(IDD_VIEWER), m_side(side), m_host(nCam), m_events(HoldViewerEvents()) {
    m_state.Edit()->m_nCam = nCam;
    m_host.SetIdentity(host);
    // A box is drawn here also for a partner.
    m_navigator.AddHandler(m_dragBox);
    m_navigator.AddHandler(m_partner);
    m_navigator.AddHandler(m_tracking);
    m_settings.AddClient(m_tracking);
    m_settings.AddClient(m_link);
    m_settings.AddClient(m_pipSettings);
    m_settings.AddClient(*this);
    m_settings.AddClient(m_partner);
    m_renderer.SetRemoteEnds(m_partner, m_service);
    m_renderer.AddObserver(m_service);
    m_renderer.AddObserver(m_panes);
    m_navigator.AddHandler(m_link);
}

void CFishEyeDlg::Close() {
    ShutDown();
    Destroy();
}

void CFishEyeDlg::Refresh() {
    m_partner.PassOnChanges();
    RequestRedraw();
    OnWindowThread([this] { UpdateChildWindows(); });
}

void CFishEyeDlg::ShowOutOfMemory() {
    if (m_state.Get().m_bRemoteRenderer || m_bOutOfMemoryShown.exchange(true)) return;
    // Posted even from the window's own thread: the frame call that found the shortage must return.
    Post([this] {
        IMV1ErrorMsg box;
        box.SetTexts(Language().GetText("IDS_Zan_DIALOG_CAPTION", L"Orbilens"),
                     Language().GetText("IDS_Mem_Fail", L"Memory usage is out of range."));
        RunModal(box);
    });
}

void CFishEyeDlg::ReleaseCpuBuffersSoon() {
    OnWindowThread([this] {
        m_nTimerTicks = 0;
        kReleaseCpuBuffersTimer.Start(Handle());
        Trace("Zorim__SetTimer(99)###");
    });
}

LRESULT CFishEyeDlg::WindowProc(const ui::Message& message) {
    if (m_tour.OnMessage(message) || m_service.OnMessage(message)) return 0;
    if (const auto result = m_navigator.OnMessage(message)) return *result;
    switch (message.id) {
        case WM_DESTROY: OnDestroy(); break;
        case WM_SIZE: OnSize({message.Size().cx, message.Size().cy}); break;
        case WM_PAINT: OnPaint(); return 0;
        case WM_FE_NODE_PAINT: m_panes.OnNodeRepaint(); return 0;
        case WM_ERASEBKGND: OnEraseBkgnd(reinterpret_cast<HDC>(message.wParam)); return TRUE;
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC: return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
        case WM_TIMER: OnTimer(message.wParam); return 0;
        case WM_RBUTTONDOWN:
            OnRButtonDown();
            if (m_host.Identity().m_strHostName == kEdgeRecorderHost) break;
            return 0;
        case WM_FE_IMAGE_ALIGNMENT: RunCommand(ID_ALIGNMENT, kWindow); return 0;
        case WM_FE_MODE_READY: m_modes.SetUserSwitch(false); return 0;
        case WM_FE_MODE_UNREADY: m_modes.SetUserSwitch(true); return 0;
        case WM_FE_REMOTE_DESTROY: Destroy(); return 0;
        case WM_FE_REMOTE_TIMER: OnRemoteTimer(); return 0;
        case WM_FE_ZOOMIN_TOOL: RunCommand(IDC_ZOOM_IN, kWindow); return 0;
        case WM_FE_ZOOMOUT_TOOL: RunCommand(IDC_ZOOM_OUT, kWindow); return 0;
        case WM_FE_DRAGPTZ_TOOL: RunCommand(IDC_DRAG_BOX, kWindow); return 0;
    }
    return CameraWindow::WindowProc(message);
}

void CFishEyeDlg::OnCreate() {
    CameraWindow::OnCreate();
    if (CreateGpuRenderer(Handle())) kDeviceRecoveryTimer.Start(Handle());
    m_nGpuDevicesSeen = g_nGpuDevicesMade;
    Trace("Zorim_Fisheye_D3DCreate");
}

bool CFishEyeDlg::OnInitDialog() {
    Trace("Zorim__nCAM%d", m_host.Camera());
    const int screenRes = m_host.Ini().Global().GetInt("Global_Screen_Resolution", 4);
    {
        const auto view = m_state.Edit();
        view->m_bRightToLeft = Language().IsRightToLeft();
        view->m_nScreenRes = screenRes;
        ResetGpuViews(*view);
    }
    kAutoPanTimer.Start(Handle());
    m_buttons.Attach(Handle(), {IDC_ZOOM_IN, IDC_ZOOM_OUT, IDC_DRAG_BOX});
    m_panes.CreateSourcePipWindow();
    SetWindowPos(Handle(), nullptr, 0, 0, ViewState::kRefW, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateChildWindows();

    m_tracking.Start();
    // The host's viewer tells the partner's its modes, and it does not yet know the host's settings.
    if (m_side == Side::Host) ApplyStoredModes();

    // A viewer that can never draw is no viewer: Open reports it as a window that could not be made.
    if (!m_renderer.Start()) Destroy();
    return false;
}

// What the first frame will read anyway, shown before it comes: the one-view mode's buttons and tour, and
// the window that the link to a motorised camera asks for.
void CFishEyeDlg::ApplyStoredModes() {
    const IniSection section = m_host.Ini().Camera(m_host.Camera());
    const bool paired = m_state.Get().bPPTZGroup;
    if (section.GetInt("M5", 0) != 0 && !paired) return m_modes.SwitchTo(ViewMode::Single);
    if (!paired && !m_host.Identity().m_strHostName.empty()) return;
    switch (section.GetInt("M6PPTZ", 0)) {
        case 1: return m_link.OnPptzFe();
        case 2: return m_link.OnPptz360();
    }
}

// Also runs when the host destroys the parent window without closing the camera first.
void CFishEyeDlg::OnDestroy() {
    ShutDown();
    m_menu.Dismiss();
    ForgetMenuViewer(Handle());
    m_panes.OnViewerDestroyed();
    if (GetFocus() == Handle()) SetFocus(GetParent(Handle()));
}

// The part of the tear-down that needs no window thread.
void CFishEyeDlg::ShutDown() {
    if (m_bShutDown.exchange(true)) return;
    Trace("Zorim__CFishEyeDlg__OnDestroy");
    m_host.SetCallBack(nullptr);
    m_renderer.Stop();
    m_tracking.Stop();
    if (!m_partner.IsKeptCamera()) {
        m_settings.WriteToIni();
        Trace("Zorim_WriteToIni_OnDestroy_nCam=%d", m_host.Camera());
    }
    m_partner.Disconnect();
    m_frames.Release();
    m_link.PartnerPicture().Release();
}

void CFishEyeDlg::OnSize(Size client) {
    {
        const auto view = m_state.Edit();
        view->m_nClientW = client.width;
        view->m_nClientH = client.height;
    }
    if (!g_bSettingDlgOpen) g_nodeMaxSize.Clear(m_host.Camera());
    if (m_state.Get().IsOnGpu()) FitGpuDeviceTo(client);
    Trace("Zorim__OnSize_SetWindowPos_1_nW=%d_nH=%d", client.width, client.height);
    Refresh();
}

void CFishEyeDlg::OnPaint() {
    const PaintDC validated(Handle());
    const ViewState view = m_state.Get();
    if (view.IsBlank()) return;
    Trace("Zorim__ConnectedLost_OnPaint");
    // With the low-resolution option a small window is drawn by its frames alone. A paused one gets none,
    // so it is drawn again all the same.
    constexpr Size kLowResWindow{320, 240};
    const bool lowResOption = view.m_nShowSrcLowRes == 1 || view.m_nShowSrcLowRes == 2;
    const bool small = view.m_nClientW <= kLowResWindow.width || view.m_nClientH <= kLowResWindow.height;
    if (!(lowResOption && small) || view.m_bPause) RequestRedraw();
}

void CFishEyeDlg::OnEraseBkgnd(HDC dc) {
    const SIZE size = ClientSize();
    PatBlt(dc, 0, 0, size.cx, size.cy, BLACKNESS);
}

void CFishEyeDlg::OnTimer(UINT_PTR id) {
    switch (id) {
        case kDeviceRecoveryTimer.id: return OnDeviceRecoveryTimer();
        case kAutoPanTimer.id: return OnAutoPanTimer();
        case kTrackingSetupTimer.id: return m_tracking.OnSetupTimer();
        case kReleaseCpuBuffersTimer.id: return OnReleaseCpuBuffersTimer();
        case kPausedDragTimer.id: return OnPausedDragTimer();
    }
}

void CFishEyeDlg::OnAutoPanTimer() {
    if (m_autoPan.GpuAutoPanStep(*m_state.Edit())) RequestRedraw();
}

void CFishEyeDlg::OnDeviceRecoveryTimer() {
    if (m_state.Get().IsOnGpu()) RecoverGpuDevice();

    // Any viewer may have replaced the device or given it up, and a paused one gets no frame to make up for
    // it.
    const unsigned devices = g_nGpuDevicesMade;
    if (std::exchange(m_nGpuDevicesSeen, devices) != devices) RequestRedraw();
    if (!g_bGpuReady) {
        kDeviceRecoveryTimer.Stop(Handle());
        Refresh();
    }
}

void CFishEyeDlg::OnReleaseCpuBuffersTimer() {
    constexpr int kTicksToWait = 4;
    if (!m_state.Get().IsOnGpu()) return;
    Trace("Zorim__KillTimer(99)~~~~~~~~~~~~~~~");
    if (++m_nTimerTicks < kTicksToWait) return;
    kReleaseCpuBuffersTimer.Stop(Handle());
    m_renderer.ReleaseCpuBuffers();
}

// A paused picture gets no frames, but a held drag keeps turning its view, pass by pass.
void CFishEyeDlg::OnPauseChanged(bool paused) {
    OnWindowThread(
        [this, paused] { paused ? kPausedDragTimer.Start(Handle()) : kPausedDragTimer.Stop(Handle()); });
}

// What the block's refresh of a paused picture does, once: the partner, if any, draws its views again, and so
// does this viewer.
void CFishEyeDlg::OnRemoteTimer() {
    if (!m_state.Get().IsOnGpu() && m_partner.OnRemoteTimer()) RequestRedraw();
}

void CFishEyeDlg::OnPausedDragTimer() {
    if (m_state.Get().m_drag.m_bMouseDown) RequestRedraw();
}

void CFishEyeDlg::OnSettingsRead(const CameraSettingsIni&, int) {
    Refresh();
}

void CFishEyeDlg::OnModeSwitched() {
    EraseWindow();
    OnWindowThread([this] { m_tour.OnModeSwitched(); });
    Refresh();
}

// Not every layout covers the whole window.
void CFishEyeDlg::EraseWindow() {
    OnWindowThread([this] { InvalidateRect(Handle(), nullptr, TRUE); });
}

// Under Wine, device contexts that were cached before Direct3D presented into the window draw out of sight
// from then on. A change of frame discards them.
void CFishEyeDlg::FollowPath(const ViewState& view) {
    if (!std::exchange(m_bWasOnGpu, view.IsOnGpu()) || m_bWasOnGpu) return;
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RequestRedraw();
}

void CFishEyeDlg::UpdateChildWindows() {
    const ViewState view = m_state.Get();
    FollowPath(view);
    m_tour.Follow(view);
    const bool hasButtons = !view.m_bRemoteRenderer;
    m_buttons.Place(view.m_nClientW, 0, view.m_bRightToLeft);
    m_buttons.Light(view.m_tool);
    m_buttons.Show(hasButtons && (view.bPPTZGroup || view.m_nModeCode != ViewMode::Dual180),
                   hasButtons && (view.bPPTZGroup || view.m_nModeCode == ViewMode::Single));
    m_panes.Follow(view);
    m_renderer.OnChildWindowsChanged();
}

void CFishEyeDlg::RepaintChildWindows() {
    OnWindowThread([this] {
        for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    });
}

}  // namespace orbilens
