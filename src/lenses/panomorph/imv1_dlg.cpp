#include "lenses/panomorph/imv1_dlg.h"

#include <algorithm>

#include <orbilens/messages.h>

#include "lenses/panomorph/panomorph_menu.h"
#include "resources/resource_ids.h"
#include "viewer/dialogs/frc.h"
#include "viewer/menu/host_menu.h"
#include "viewer/menu_ids.h"
#include "viewer/viewer_timers.h"

namespace orbilens {
namespace {

constexpr ViewerTimer kStepTimer{1, 30};

constexpr POINT kMinTrackSize{150, 150};
constexpr POINT kMaxTrackSize{1280, 1024};

HICON Icon() {
    return LoadIconW(ui::ThisModule(), MAKEINTRESOURCEW(IDI_ORBILENS));
}

}  // namespace

IMV1Dlg::IMV1Dlg(int nCam, const HostIdentity& host) : CameraWindow(IDD_PANOMORPH), m_host(nCam) {
    m_host.SetIdentity(host);
}

void IMV1Dlg::Close() {
    ShutDown();
    Destroy();
}

void IMV1Dlg::InputFrame(const HostFrame& frame) {
    if (m_view.InputFrame(frame) && !m_bFirstFrameDone.exchange(true)) {
        OnWindowThread([this] { kStepTimer.Start(Handle()); });
    }
}

void IMV1Dlg::SetViewMode(int code) {
    for (const ViewType type : {ViewType::Ptz, ViewType::Quad, ViewType::Peri}) {
        if (code != ViewCodeOf(type)) continue;
        m_bHideSettings = true;
        SetView(type, false);
    }
}

LRESULT IMV1Dlg::WindowProc(const ui::Message& message) {
    if (m_mouse.OnMessage(message)) {
        if (message.id == WM_RBUTTONDOWN || message.id == WM_RBUTTONDBLCLK) OnRButtonDown();
        return 0;
    }
    switch (message.id) {
        case WM_DESTROY: OnDestroy(); break;
        case WM_SIZE:
            m_view.Resize({message.Size().cx, message.Size().cy});
            InvalidateRect(Handle(), nullptr, TRUE);
            return 0;
        case WM_PAINT: m_presenter.OnPaint(); return 0;
        case WM_FE_NODE_PAINT: m_view.MarkChanged(); return 0;
        case WM_CTLCOLORDLG: return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
        case WM_TIMER:
            if (message.wParam == kStepTimer.id) OnTimer();
            return 0;
        case WM_QUERYDRAGICON: return reinterpret_cast<LRESULT>(Icon());
        case WM_GETMINMAXINFO:
            reinterpret_cast<MINMAXINFO*>(message.lParam)->ptMinTrackSize = kMinTrackSize;
            reinterpret_cast<MINMAXINFO*>(message.lParam)->ptMaxTrackSize = kMaxTrackSize;
            return 0;
    }
    return CameraWindow::WindowProc(message);
}

bool IMV1Dlg::OnInitDialog() {
    for (const WPARAM size : {ICON_BIG, ICON_SMALL})
        SendMessageW(Handle(), WM_SETICON, size, reinterpret_cast<LPARAM>(Icon()));
    return false;
}

bool IMV1Dlg::OnCommand(int id, int code) {
    if (id != ID_IMV1_AUTOPAN) return CameraWindow::OnCommand(id, code);
    m_view.SetAutoPan(true);
    return true;
}

// Also runs when the host destroys the parent window without closing the camera first.
void IMV1Dlg::OnDestroy() {
    ShutDown();
    m_menu.Dismiss();
    m_presenter.Release();
    if (GetFocus() == Handle()) SetFocus(GetParent(Handle()));
}

void IMV1Dlg::OnTimer() {
    m_mouse.OnTick();
    m_view.StepAutoPan();
    m_presenter.OnTick();
}

void IMV1Dlg::OnRButtonDown() {
    std::optional<MenuEntry> popup;
    if (m_view.OffersViews()) {
        popup = BuildPanoramicMenu(
            {m_view.Settings(), m_view.IsPaused(), m_bHideSettings, Language().IsLoaded()});
    }
    m_menu.Run(popup, [this](int id) { return OnPopupCommand(id); });
}

bool IMV1Dlg::OnPopupCommand(int id) {
    switch (id) {
        case ID_IMV1_PTZ: SetView(ViewType::Ptz, true); break;
        case ID_IMV1_QUAD: SetView(ViewType::Quad, true); break;
        case ID_IMV1_PERI: SetView(ViewType::Peri, true); break;
        case ID_IMV1_CEILING: m_view.SetPerimeter(CameraPosition::Ceiling); break;
        case ID_IMV1_GROUND: m_view.SetPerimeter(CameraPosition::Ground); break;
        case ID_IMV1_WALL: m_view.SetPerimeter(CameraPosition::Wall); break;
        case ID_IMV1_AUTOPAN: m_view.SetAutoPan(m_view.Settings().m_nAutoPanStep == 0); break;
        case ID_SETTINGS: OnFrameRateSettings(); break;
        default: return false;
    }
    // A null handle, which a closed camera has, would invalidate every window.
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
    return true;
}

void IMV1Dlg::OnFrameRateSettings() {
    const PanomorphSettings before = m_view.Settings();
    FRC dialog({.m_nFps = before.FramesPerSecond(),
                .m_bFpsApplyAllBox = before.m_nLocalFps < 0,
                .m_nLowRes = before.m_nLowRes,
                .m_bHideViewOptions = true});
    if (RunModal(dialog) != IDOK) return;

    const FrameRateChoice& choice = dialog.Choice();
    const PanomorphIni ini(m_host.Identity(), m_host.Camera());
    const bool lowResForAll = IsLowResForAll(choice.m_nLowRes);
    m_view.SetLowRes(choice.m_nLowRes);
    if (IsLowResOption(choice.m_nLowRes)) ini.SaveLowRes(choice.m_nLowRes);

    const int fps = std::min(choice.m_nFps, kMaxFps);
    const bool fpsForAll = choice.m_bFpsApplyAllBox;
    m_view.SetFrameRates(fpsForAll ? -1 : fps, fpsForAll ? fps : before.m_nGlobalFps);
    ini.SaveFrameRates(m_view.Settings());

    if (lowResForAll) m_requests.m_bLowResApplyAll = true;
    if (fpsForAll) m_requests.m_bFpsApplyAll = true;
}

void IMV1Dlg::SetView(ViewType type, bool byUser) {
    g_nImv1ViewCode = ViewCodeOf(type);
    if (!m_view.SetViewType(type, byUser)) return;
    OnWindowThread([this] { InvalidateRect(Handle(), nullptr, FALSE); });
    if (byUser) m_host.OnViewModeChanged(ViewCodeOf(type));
}

// The part of the tear-down that needs no window thread.
void IMV1Dlg::ShutDown() {
    m_host.SetCallBack(nullptr);
    m_view.Close();
}

}  // namespace orbilens
