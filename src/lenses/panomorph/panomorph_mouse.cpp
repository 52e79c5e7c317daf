#include "lenses/panomorph/panomorph_mouse.h"

#include <orbilens/messages.h>

#include "render/present/pane_table.h"
#include "viewer/navigation/node_press.h"

namespace orbilens {
namespace {

// In degrees: for each pixel of a drag and each tick, and for each unit of the wheel.
constexpr float kTurnPerPixel = 0.03f;
constexpr float kZoomPerPixel = 0.025f;
constexpr float kZoomPerWheelUnit = -0.05f;

// A point on the middle lines counts to the right and the bottom.
int QuarterOf(POINT point, Size picture) {
    return 1 + (point.x >= picture.width / 2) + 2 * (point.y >= picture.height / 2);
}

Size PictureSize(const ui::Window& window) {
    const SIZE client = window.ClientSize();
    return {RoundDownTo4(client.cx), RoundDownTo4(client.cy)};
}

}  // namespace

bool PanomorphMouse::OnMessage(const ui::Message& message) {
    switch (message.id) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: OnLButtonDown(message.Point(), false); break;
        case WM_FE_LBUTTONDOWN:
            OnLButtonDown(message.Point(), g_pNodePanes.Has(m_nCam, kWholePictureGroup));
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            m_bRightDrag = true;
            BeginDrag(message.Point(), false);
            break;
        case WM_MOUSEMOVE:
        case WM_FE_MOUSEMOVE: OnMouseMove(message.Point(), message.wParam); break;
        case WM_LBUTTONUP:
        case WM_FE_LBUTTONUP:
        case WM_RBUTTONUP: EndDrag(); break;
        case WM_CAPTURECHANGED:
            // The release will go elsewhere.
            if (reinterpret_cast<HWND>(message.lParam) != m_window.Handle())
                m_bLeftDrag = m_bRightDrag = false;
            break;
        case WM_MOUSEWHEEL:
        case WM_FE_MOUSEWHEEL: OnMouseWheel(message.Point(), GET_WHEEL_DELTA_WPARAM(message.wParam)); break;
        default: return false;
    }
    return true;
}

void PanomorphMouse::OnTick() {
    if (m_bLeftDrag) {
        m_view.Move(m_nPressQuarter,
                    {.pan = m_ptDrag.x * kTurnPerPixel, .tilt = -m_ptDrag.y * kTurnPerPixel});
    } else if (m_bRightDrag) {
        m_view.Move(m_nPressQuarter, {.zoom = m_ptDrag.y * kZoomPerPixel});
    }
}

void PanomorphMouse::OnLButtonDown(POINT point, bool fromPane) {
    SetCapture(m_window.Handle());
    SetFocus(m_window.Handle());
    m_bLeftDrag = true;
    BeginDrag(point, fromPane);
}

// A pane's press comes in canvas units but the moves that follow in the viewer's own pixels, so drags are
// measured on the screen.
void PanomorphMouse::BeginDrag(POINT point, bool fromPane) {
    m_nPressQuarter = QuarterOf(point, fromPane ? kNodeCanvas : PictureSize(m_window));
    m_ptDrag = {};
    m_ptPressScreen = point;
    if (fromPane) {
        GetCursorPos(&m_ptPressScreen);
    } else {
        ClientToScreen(m_window.Handle(), &m_ptPressScreen);
    }
}

void PanomorphMouse::OnMouseMove(POINT point, WPARAM keys) {
    // The context menu swallows the release of the right button.
    if (!(keys & MK_RBUTTON)) m_bRightDrag = false;
    if (!m_bLeftDrag && !m_bRightDrag) return;
    ClientToScreen(m_window.Handle(), &point);
    m_ptDrag = {point.x - m_ptPressScreen.x, point.y - m_ptPressScreen.y};
    if (GetCapture() != m_window.Handle()) SetCapture(m_window.Handle());
}

void PanomorphMouse::EndDrag() {
    m_bLeftDrag = m_bRightDrag = false;
    if (GetCapture() == m_window.Handle()) ReleaseCapture();
}

// The wheel goes to the window that has the focus, whichever of the camera's windows the pointer is over.
void PanomorphMouse::OnMouseWheel(POINT screen, int delta) {
    HWND window = m_window.Handle();
    Size picture = PictureSize(m_window);
    const HWND underPointer = WindowFromPoint(screen);
    g_pNodePanes.ForEach(m_nCam, kWholePictureGroup, [&](const Pane& pane) {
        if (pane.window != underPointer) return;
        window = pane.window;
        picture = pane.size;
    });
    ScreenToClient(window, &screen);
    m_view.Zoom(QuarterOf(screen, picture), delta * kZoomPerWheelUnit);
}

}  // namespace orbilens
