#include "viewer/navigation/navigator.h"

#include <algorithm>
#include <utility>

#include <orbilens/messages.h>

#include "render/present/setting_dialog_state.h"
#include "resources/resource_ids.h"
#include "support/named_event.h"
#include "support/shared_events.h"
#include "support/trace.h"
#include "viewer/menu/host_menu.h"
#include "viewer/navigation/aiming.h"
#include "viewer/navigation/drag.h"
#include "viewer/navigation/hit_test.h"
#include "viewer/navigation/zoom.h"
#include "viewer/pointer.h"
#include "viewer/tool_buttons.h"
#include "viewer/viewer_timers.h"

namespace orbilens {
namespace {

constexpr DWORD kDragIntervalMs = 30;
constexpr Size kSmallestSteerableSource{320, 240};

Point Offset(Point from, Point to) {
    return {to.x - from.x, to.y - from.y};
}

// A paired camera's presses steer its motorised partner, not the views.
bool IsSteerable(const ViewState& view) {
    return view.m_bSetUp && !view.m_bMemAllocFailed && !view.bPPTZGroup &&
           view.m_nSrcW >= kSmallestSteerableSource.width && view.m_nSrcH >= kSmallestSteerableSource.height;
}

std::optional<NodePress> PressedPane() {
    const NodePress pane = g_nodePress.Get();
    return pane.g_MseDownFlag ? std::optional(pane) : std::nullopt;
}

}  // namespace

Navigator::Navigator(const ui::Window& window, SharedViewState& state, const HostLink& host,
                     std::function<void()> requestRedraw)
    : m_window(window), m_state(state), m_host(host), m_requestRedraw(std::move(requestRedraw)) {}

std::optional<LRESULT> Navigator::OnMessage(const ui::Message& message) {
    const UINT keys = GET_KEYSTATE_WPARAM(message.wParam);
    const int delta = GET_WHEEL_DELTA_WPARAM(message.wParam);
    const Point point{message.Point().x, message.Point().y};

    switch (message.id) {
        case WM_LBUTTONDOWN: OnLButtonDown(keys, point, std::nullopt, OnScreen(point)); break;
        case WM_FE_LBUTTONDOWN:
            message.lParam != 0 ? OnLButtonDown(keys, point, PressedPane(), CursorOnScreen())
                                : m_requestRedraw();
            return 0;
        case WM_MOUSEMOVE: OnMouseMove(keys, point); break;
        case WM_FE_MOUSEMOVE: OnMouseMove(keys, point); return 0;
        case WM_LBUTTONUP: OnLButtonUp(keys, point); break;
        case WM_FE_LBUTTONUP: OnLButtonUp(keys, point); return 0;
        case WM_MOUSEWHEEL: OnMouseWheel(keys, delta, point); break;
        case WM_FE_MOUSEWHEEL: OnMouseWheel(keys, delta, point); return 0;
        case WM_LBUTTONDBLCLK: OnLButtonDblClk(); break;
        case WM_FE_NODE_DBLCLK: OnLButtonDblClk(); return 0;

        case WM_MOUSELEAVE:
            if (m_hold && m_hold->captured && !m_hold->press.pane) OnLButtonUp(0, std::nullopt);
            break;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(message.lParam) != m_window.Handle()) OnLButtonUp(0, std::nullopt);
            break;
        case WM_DESTROY: OnLButtonUp(0, std::nullopt); break;
        case WM_TIMER:
            if (message.wParam != kLateMoveTimer.id) break;
            OnLateMoveTimer();
            return 0;
        case WM_SETCURSOR:
            if (OnSetCursor(reinterpret_cast<HWND>(message.wParam) == m_window.Handle())) return TRUE;
            break;
    }
    return std::nullopt;
}

// A press passed on by another window has only the pointer to say where it was on the screen.
void Navigator::OnLButtonDown(UINT keys, Point point, std::optional<NodePress> pane, Point onScreen) {
    // The last press's release may have gone astray.
    OnLButtonUp(0, std::nullopt);
    const ViewState before = m_state.Get();
    if (before.IsBlank() || !m_window.Handle()) return;

    const Point inWindow = pane ? FromNodeCanvas(before, point) : point;
    const MouseEvent press{.action = MouseAction::Press,
                           .keys = keys,
                           .point = inWindow,
                           .inStrip = IsInStrip(before, inWindow),
                           .pane = pane,
                           .canvasPress = pane ? point : Point{}};
    if (pane) g_nodePress.Edit()->g_MseDownFlag = true;
    // A viewer that renders for another process leaves the mouse to its twin there.
    const bool capture = !before.m_bRemoteRenderer;
    m_hold = Hold{press, onScreen, inWindow, GetTickCount(), capture};
    if (capture) TakeMouse(!pane);

    // The host hears of the capture and the focus, and a handler may call it: either can end the press.
    if (!m_hold || Offer(press) || !m_hold) return;
    {
        const auto view = m_state.Edit();
        if (!IsSteerable(*view)) return;
        BeginDrag(*view, inWindow);
        StepToolZoom(*view);
    }
    m_requestRedraw();
}

// Where a point of the window is on the screen. On a busy machine the pointer may have gone on since.
Point Navigator::OnScreen(Point inWindow) const {
    POINT point{inWindow.x, inWindow.y};
    ClientToScreen(m_window.Handle(), &point);
    return {point.x, point.y};
}

void Navigator::TakeMouse(bool overWindow) const {
    if (g_bHostMenuMode) g_pMenuViewer = m_window.Handle();
    ShowCursor(FALSE);
    SetCapture(m_window.Handle());
    if (overWindow) {
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, m_window.Handle()};
        TrackMouseEvent(&leave);
    }
    if (const HWND window = m_window.Handle()) SetFocus(window);
}

void Navigator::OnMouseMove(UINT keys, Point point) {
    const ViewState view = m_state.Get();
    if (!m_hold || view.IsBlank()) return;

    MouseEvent move = m_hold->press;
    if (move.pane) {
        // The message's point counts from this window, which may be anywhere.
        const Point moved = Offset(m_hold->m_ptPressScreen, CursorOnScreen());
        point = {move.point.x + moved.x, move.point.y + moved.y};
    }
    move.action = MouseAction::Move;
    move.keys = keys;
    move.point = m_hold->lastPoint = point;
    move.inStrip = move.inStrip && IsInStrip(view, point);
    if (Offer(move) || !m_hold || !view.m_drag.m_bMouseDown) return;
    Steer(move);
    m_requestRedraw();
}

void Navigator::Steer(const MouseEvent& move) {
    const ViewState before = m_state.Get();
    const bool absolute = IsAbsoluteDrag(before);
    const Point anchor = m_hold->m_ptPressScreen;
    const Point offset =
        absolute ? Offset(m_hold->press.point, move.point) : Offset(anchor, CursorOnScreen());
    // Putting the pointer back makes a move message too, however late. That must not stop the view.
    if (!absolute && offset == Point{}) return;
    const DWORD now = GetTickCount();
    if (now - m_hold->m_dwLastDragTick <= kDragIntervalMs) {
        // On a busy machine the moves of a drag pile up, and come all at once. The last of them is followed
        // when its time has come, or else a view held still after them would not turn at all.
        m_hold->lateMove = move;
        kLateMoveTimer.Start(m_window.Handle());
        return;
    }
    m_hold->lateMove.reset();
    m_hold->m_dwLastDragTick = now;

    if (!absolute && before.m_drag.m_nActiveView != Quarter::None) SetCursorPos(anchor.x, anchor.y);
    const auto view = m_state.Edit();
    if (move.inStrip && !move.pane) Aim360FromStrip(*view, move.point);
    UpdateDrag(*view, offset);
}

void Navigator::OnLateMoveTimer() {
    kLateMoveTimer.Stop(m_window.Handle());
    if (!m_hold || !m_hold->lateMove || !m_state.Get().m_drag.m_bMouseDown) return;
    Steer(*std::exchange(m_hold->lateMove, std::nullopt));
    m_requestRedraw();
}

// Without a point the press has ended in some other way.
void Navigator::OnLButtonUp(UINT keys, std::optional<Point> point) {
    const std::optional<Hold> hold = std::exchange(m_hold, std::nullopt);
    if (!hold) return;
    kLateMoveTimer.Stop(m_window.Handle());
    {
        const auto view = m_state.Edit();
        // The last move may not have been followed yet; however busy the machine, an aimed view ends where
        // it was let go.
        const std::optional<MouseEvent>& late = hold->lateMove;
        if (point && late && late->inStrip && !late->pane && view->m_drag.m_bMouseDown)
            Aim360FromStrip(*view, late->point);
        EndDrag(*view);
    }
    if (hold->captured) {
        ShowCursor(TRUE);
        if (GetCapture() == m_window.Handle()) ReleaseCapture();
    }

    MouseEvent release = hold->press;
    release.action = MouseAction::Release;
    release.keys = keys;
    release.point = point && !release.pane ? *point : hold->lastPoint;
    release.inStrip = release.inStrip && IsInStrip(m_state.Get(), release.point);
    Offer(release);
    g_nodePress.Edit()->g_MseDownFlag = false;
}

void Navigator::OnMouseWheel(UINT keys, int delta, Point point) {
    const ViewState view = m_state.Get();
    if (view.IsBlank()) return;
    if (Offer({.action = MouseAction::Wheel, .keys = keys, .wheelDelta = delta, .point = point})) return;
    if (view.m_bMemAllocFailed) return;
    ZoomByWheel(*m_state.Edit(), delta);
    m_requestRedraw();
    if (!view.IsOnGpu()) Trace("Zorim_Mse_Wheel");
}

void Navigator::OnLButtonDblClk() const {
    Trace("Zorim_OnLButtonDblClk_QQQ");
    const ViewState view = m_state.Get();
    CFishEyeCallBack* const callBack = m_host.CallBack();
    if (callBack && !view.HasZoomTool() && !g_bSettingDlgOpen)
        callBack->OnFishEyeEvent(m_host.Camera(), FE_EVT_DBLCLK, 0, g_nodePress.Get().g_hNodePressWnd);

    if (view.bPPTZGroup) SetEvent(OpenOrCreateEvent(kPptzDoubleClickEvent, false).get());
}

bool Navigator::OnSetCursor(bool overPicture) const {
    const int cursor = CursorOf(m_state.Get());
    if (cursor == IDCUR_ARROW && !overPicture) return false;
    SetCursorShape(cursor);
    return true;
}

// Returns whether the navigator is to leave the event alone.
bool Navigator::Offer(const MouseEvent& event) const {
    return std::ranges::any_of(m_handlers, [&](MouseHandler* handler) {
        return !m_window.Handle() || handler->OnMouse(event, m_state.Get());
    });
}

}  // namespace orbilens
