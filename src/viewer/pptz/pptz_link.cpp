/*
 * Turns clicks, boxes and wheel turns on a paired fisheye view into a pan, tilt and zoom for the
 * motorised camera. The target lives in one record of the shared view state: Aim sets its
 * direction, StepZoom and OnBox its zoom, and Notify then reads it back and sends it to the host.
 * Pairing, the stored settings and the two picture commands all end in Enter, which switches the
 * picture and asks the host for a fitting window.
 */
#include "viewer/pptz/pptz_link.h"

#include <utility>

#include <orbilens/messages.h>

#include "render/pair_pictures.h"
#include "render/present/setting_dialog_state.h"
#include "support/trace.h"
#include "viewer/panes/box_zoom.h"
#include "viewer/panes/pointer_press.h"

namespace orbilens {

PptzMode PictureUnder(const MouseEvent& event, const ViewState& view) {
    return event.pane ? PairPicture(view, event.pane->g_nNodePptzSubView) : PairPicture(view);
}

PptzLink::PptzLink(CameraWindow& window, SharedViewState& state, const HostLink& host,
                   std::function<void()> refresh)
    : m_window(window),
      m_state(state),
      m_host(host),
      m_refresh(std::move(refresh)),
      m_picture(host.Camera()) {}

void PptzLink::SetPartner(std::optional<int> partner) {
    const std::optional<int> before = std::exchange(*m_nExtCam.Edit(), partner);
    if (before == partner) return;
    {
        // The edit ends with this block, because the calls below read or edit the state again.
        const auto view = m_state.Edit();
        view->bPPTZGroup = partner.has_value();
        view->m_tool = Tool::None;
        view->m_pointerMark = {};
    }
    // The captured pointer keeps the window alive until the deferred release has run.
    AfterLocks([self = m_window.shared_from_this(), this] { m_picture.Release(); });
    // Before the first frame, reading the settings will enter the mode.
    if (partner && m_state.Get().m_bSetUp) return EnterStoredMode();
    m_refresh();
}

void PptzLink::OnSettingsRead(const CameraSettingsIni& ini, int nCam) {
    // Stored even without a pair, so that a partner set later finds the shift in place.
    m_nPptzPanShift = ini.Camera(nCam).GetInt("PPTZPanShift", 0);
    {
        const auto view = m_state.Edit();
        if (!view->bPPTZGroup) return;
        // A pair has its own mount, which replaces the one in the view.
        view->m_nMountType = view->m_nPptzMount;
    }
    EnterStoredMode();
}

void PptzLink::EnterStoredMode() {
    // Any mode but the panorama becomes the fisheye picture, so Off does not survive in a paired
    // viewer.
    Enter(m_state.Get().m_nPptzMode == PptzMode::Panorama360 ? PptzMode::Panorama360 : PptzMode::Fisheye);
}

void PptzLink::Enter(PptzMode mode) {
    constexpr Size kFisheyeWindow{640, 480};
    // Posted, not sent, so this thread does not wait for the dialog's.
    if (const HWND dialog = g_hSettingDlg) PostMessageW(dialog, WM_FE_HIDE_GUARDTOUR, 0, 0);
    Trace("Zorim__180__OnM3");
    {
        const auto view = m_state.Edit();
        view->m_nPptzMode = mode;
        view->m_tool = Tool::None;
        view->m_pointerMark = {};
    }
    Trace("Zorim_PPTZ_SW_SHOW_%s", mode == PptzMode::Fisheye ? "FE" : "360");
    m_refresh();
    m_host.RequestWindowSize(mode == PptzMode::Fisheye ? kFisheyeWindow
                                                       : Size{ViewState::kRefW, m_state.Get().RefH() / 2});
}

bool PptzLink::OnMouse(const MouseEvent& event, const ViewState& view) {
    // Without a pair the event is left to others. With one it counts as handled, even a move or
    // release that does nothing here.
    if (!view.bPPTZGroup) return false;
    switch (event.action) {
        case MouseAction::Press: OnPress(event, view); break;
        case MouseAction::Wheel:
            // Whole notches only: a delta of 120 is one step, 60 is none. Turning back uses the
            // lower limit, so from a zoom of 800 one notch gives 500, not 750.
            StepZoom(event.wheelDelta / WHEEL_DELTA,
                     event.wheelDelta > 0 ? kPptzWheelZoomLimit : kPptzZoomLimit);
            Notify(PptzMode::Panorama360);
            break;
        case MouseAction::Move:
        case MouseAction::Release: break;
    }
    return true;
}

void PptzLink::OnPress(const MouseEvent& press, const ViewState& view) {
    Trace("Zorim_OnLButtonDown_D0_QQQ");
    Trace("Zorim_OnLButtonDown_MSE.x=%d_MSE.y=%d", press.point.x, press.point.y);
    Trace("Zorim_OnLButtonDown_bPPTZGroup_QQQ");
    if (view.m_tool == Tool::ZoomIn) StepZoom(1, kPptzZoomLimit);
    if (view.m_tool == Tool::ZoomOut) StepZoom(-1, kPptzZoomLimit);

    const PptzMode picture = PictureUnder(press, view);
    if (picture != PptzMode::Off) {
        // OnBox later measures the box from this mark and aims at the point where it began.
        m_state.Edit()->m_pointerMark = MarkOfPress(press, view);
        AimAtPress(press, view, press.point);
        m_refresh();
    }
    // Called even if no picture was hit, since a zoom tool may have changed the target above.
    Notify(picture);
}

void PptzLink::OnBox(const MouseEvent& release, const ViewState& view) {
    const PptzMode picture = PictureUnder(release, view);
    if (picture == PptzMode::Fisheye) {
        Trace("Zorim_FE_OnLButtonUp");
    } else {
        Trace("Zorim_360_OnLButtonUp_M6_PPTZ=%d_g_PTTZMSEClkMode=%d", static_cast<int>(view.m_nPptzMode),
              release.pane ? release.pane->g_nNodePptzSubView : 0);
    }
    // The smaller the box, the closer the zoom: a ratio of 0.25 gives 0.75 * 500 = 375. Without a
    // ratio the zoom stays as it was.
    if (const auto ratio = BoxRatio(view.m_pointerMark)) {
        m_state.Edit()->m_GpuViews[kGpuPptzTarget].zoom = Truncate((1 - *ratio) * kPptzZoomLimit);
    }
    AimAtPress(release, view, view.m_pointerMark.press);
    Notify(picture);
}

// `inViewer` is where the button went down, unless that was in a pane.
void PptzLink::AimAtPress(const MouseEvent& event, const ViewState& view, Point inViewer) {
    // The area and the point must share one coordinate system: the node canvas for a pane, the
    // client area for the viewer's own window.
    const Size area = event.pane ? kNodeCanvas : view.ClientSize();
    const Point point = event.pane ? event.canvasPress : inViewer;
    if (PictureUnder(event, view) == PptzMode::Panorama360) {
        if (const auto direction = PptzFrom360View(view.m_nMountType, area, point)) Aim(*direction);
    } else if (const auto polar = PolarFromViewPoint(view, area, point)) {
        Trace("Zorim_lptileRatio=%f", static_cast<double>(polar->Ratio()));
        Aim(PptzFromPolar(*polar, m_nPptzPanShift, kRimOfFisheyeView));
    }
}

void PptzLink::PptzFromNodePoint(Size area, Point point) {
    const auto polar = PolarFromSourcePoint(m_state.Get(), area, point);
    if (!polar) return;
    Aim(PptzFromPolar(*polar, m_nPptzPanShift, kRimOfPip));
    Notify(PptzMode::Fisheye);
}

// Leaves the zoom alone, so a zoom set earlier in the same click goes out with the new direction.
void PptzLink::Aim(PptzDirection direction) {
    const auto view = m_state.Edit();
    view->m_GpuViews[kGpuPptzTarget].pan = direction.pan;
    view->m_GpuViews[kGpuPptzTarget].tilt = direction.tilt;
}

void PptzLink::StepZoom(int steps, int limit) {
    const auto view = m_state.Edit();
    // A reference into the locked state, valid only while `view` is held.
    int& zoom = view->m_GpuViews[kGpuPptzTarget].zoom;
    zoom = StepPptzZoom(zoom, steps, limit);
}

// A position that the host has already is not sent again.
void PptzLink::Notify(PptzMode picture) {
    // Returning before the exchange matters: a position that could not be delivered is not
    // recorded as sent.
    if (!m_host.CallBack()) return;
    const FEGPUView target = m_state.Get().m_GpuViews[kGpuPptzTarget];
    const FEPptzPosition position{target.pan, target.tilt, target.zoom};
    // The guard lasts for this statement only, so the host is called without it.
    const FEPptzPosition sent = std::exchange(*m_PptzSent.Edit(), position);
    if (sent.nPan == position.nPan && sent.nTilt == position.nTilt && sent.nZoom == position.nZoom) return;

    Trace("\nZorim_%s_Pan=%d__Tilt=%d_Zoom=%d", picture == PptzMode::Fisheye ? "FE" : "360", position.nPan,
          position.nTilt, position.nZoom);
    m_host.SendEvent(m_host.Camera(), FE_EVT_PPTZ_POSITION, 0, position);
}

}  // namespace orbilens
