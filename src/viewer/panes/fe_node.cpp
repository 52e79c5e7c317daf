#include "viewer/panes/fe_node.h"

#include <utility>

#include <orbilens/messages.h>

#include "render/gpu/fisheye_v2.h"
#include "render/present/pane_table.h"
#include "resources/resource_ids.h"
#include "support/handles.h"
#include "support/trace.h"
#include "viewer/client_extent.h"
#include "viewer/navigation/node_press.h"
#include "viewer/panes/node_background.h"
#include "viewer/pointer.h"

namespace orbilens {

FENode::FENode(int nCam, int group) : Dialog(IDD_NODE), m_nCam(nCam), m_nSubView(group) {}

void FENode::Open() {
    const HWND window = Handle();
    if (!window) return;
    g_pNodePanes.Add(m_nCam, m_nSubView, window);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void FENode::Close() {
    // Drawing ends now, even if the pane's thread is too busy to destroy the window.
    g_pNodePanes.Remove(m_nCam, m_nSubView, Handle());
    Destroy();
}

void FENode::OfferOwner(const std::shared_ptr<ui::Window>& viewer) {
    std::shared_ptr<ui::Window> current;  // let go of outside the lock
    const auto owner = m_hOwner.Edit();
    current = owner->lock();
    if (!current || !current->Handle()) *owner = viewer;
}

void FENode::Follow(const std::optional<ViewState>& view, std::weak_ptr<PaneOwner> owner) {
    auto follow = [this, view, owner = std::move(owner)] {
        m_pFollowed = owner;
        OnFollow(view);
    };
    if (IsOnWindowThread()) {
        follow();
    } else {
        Post(std::move(follow));
    }
}

LRESULT FENode::WindowProc(const ui::Message& message) {
    switch (message.id) {
        case WM_DESTROY: OnDestroy(); break;
        case WM_SIZE: OnSize(); break;
        case WM_ERASEBKGND: OnEraseBkgnd(reinterpret_cast<HDC>(message.wParam)); return TRUE;
        case WM_PAINT:
            static_cast<void>(PaintDC(Handle()));
            SendToOwner(WM_FE_NODE_PAINT);
            return 0;
        case WM_SETCURSOR: SetCursorShape(m_view ? CursorOf(*m_view) : IDCUR_ARROW); return TRUE;
        case WM_LBUTTONDOWN: OnLButtonDown(message); return 0;
        case WM_MOUSEMOVE: PassOnHeldMouse(WM_FE_MOUSEMOVE, message); return 0;
        case WM_LBUTTONUP:
            PassOnHeldMouse(WM_FE_LBUTTONUP, message);
            g_nodePress.Edit()->g_MseDownFlag = false;
            Trace("Zorim_g_MseDownFlag=false\n");
            return 0;
        case WM_LBUTTONDBLCLK: SendToOwner(WM_FE_NODE_DBLCLK, message.wParam, message.lParam); return 0;
        case WM_MOUSEWHEEL: SendToOwner(WM_FE_MOUSEWHEEL, message.wParam, message.lParam); return 0;
    }
    return Dialog::WindowProc(message);
}

bool FENode::OnInitDialog() {
    m_buttons.Attach(Handle(), {IDC_NODE_ZOOM_IN, IDC_NODE_ZOOM_OUT, IDC_NODE_DRAG_BOX});
    m_buttons.Show(false, false);
    m_pPip.Create(Handle());
    OnSize();
    return false;
}

// A button changes its face only when the viewer has switched the tool. Enter and Escape do nothing.
bool FENode::OnCommand(int id, int) {
    switch (id) {
        case IDC_NODE_ZOOM_IN: SendToOwner(WM_FE_ZOOMIN_TOOL); return true;
        case IDC_NODE_ZOOM_OUT: SendToOwner(WM_FE_ZOOMOUT_TOOL); return true;
        case IDC_NODE_DRAG_BOX: SendToOwner(WM_FE_DRAGPTZ_TOOL); return true;
        default: return true;
    }
}

void FENode::OnSize() {
    constexpr int kButtonsTop = 37;  // leaves room for what hosts put into a cell's corner
    m_buttons.Place(ClientExtent(*this).width, kButtonsTop, false);
    ShowToolsForMode();
}

void FENode::OnFollow(const std::optional<ViewState>& view) {
    const auto content = [this] { return std::pair(Mode(), m_view && m_view->m_bEmptyFrame); };
    const auto before = content();
    m_view = view;
    // What the pane showed may not be drawn over.
    if (content() != before) InvalidateRect(Handle(), nullptr, TRUE);
    ShowToolsForMode();
}

void FENode::ShowToolsForMode() {
    const Size size = ClientExtent(*this);
    const PaneTools tools = m_view ? ToolsForMode(*m_view, m_nSubView, size.height) : PaneTools{};
    if (std::exchange(m_shownTools, tools) != tools) m_buttons.Show(tools.zoomButtons, tools.dragBoxButton);
    m_buttons.Light(m_view ? m_view->m_tool : Tool::None);

    if (!tools.pictureInPicture) {
        m_pPip.Hide();
    } else if (!m_view->m_bConnectionLost) {
        const Point placed = m_view->m_ptMarkerCanvas;
        m_pPip.Show(*m_view, size, m_pFollowed, placed.x > 0 ? placed : m_ptMarkerCanvas);
    }
}

void FENode::OnLButtonDown(const ui::Message& message) {
    const Size size = ClientExtent(*this);
    const auto point = MapToCanvas(Mode(), m_nSubView, size, {message.Point().x, message.Point().y});
    if (!point) return;
    RECT place{};
    GetWindowRect(Handle(), &place);
    *g_nodePress.Edit() = {true, Handle(), {place.left, place.top}, size, m_nSubView};

    Trace("Zorim_m_ViewMode=%d", static_cast<int>(Mode()));
    Trace("\nZorim_FE_pRetPos=%d__Tilt=%d", point->x, point->y);
    SendToOwner(WM_FE_LBUTTONDOWN, message.wParam, MAKELPARAM(point->x, point->y));
}

// The viewer captures the mouse at the press. But a capture does not reach into the window of an unrelated
// thread, so there the moves and the release still come here.
void FENode::PassOnHeldMouse(UINT id, const ui::Message& message) const {
    const NodePress press = g_nodePress.Get();
    if (!press.g_MseDownFlag || press.g_hNodePressWnd != Handle()) return;
    POINT point = message.Point();
    MapWindowPoints(Handle(), OwnerWindow(), &point, 1);
    SendToOwner(id, message.wParam, MAKELPARAM(point.x, point.y));
}

// A camera whose connection is lost keeps its last picture until that is erased.
void FENode::OnEraseBkgnd(HDC dc) {
    if (FillNodeBackground(dc, ClientExtent(*this)) && m_view && m_view->m_bConnectionLost) m_pPip.Hide();
}

void FENode::OnDestroy() {
    g_pNodePanes.Remove(m_nCam, m_nSubView, Handle());
    FisheyeV2_FinishPresents();
    if (const auto owner = m_pFollowed.lock()) owner->OnPaneGone();
}

void FENode::SendToOwner(UINT id, WPARAM wParam, LPARAM lParam) const {
    if (const HWND window = OwnerWindow()) SendMessageW(window, id, wParam, lParam);
}

HWND FENode::OwnerWindow() const {
    const auto owner = m_hOwner.Get().lock();
    return owner ? owner->Handle() : nullptr;
}

}  // namespace orbilens
