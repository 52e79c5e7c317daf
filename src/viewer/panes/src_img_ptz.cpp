/*
 * Runs the small window that shows the source picture and takes clicks to aim by. Show places it,
 * cuts it to the lens and sets the marker, while SetPicture hands over frames that WM_PAINT draws
 * later; the two share the thumbnail under m_csImage. A press is held in m_press until the button
 * goes up, when it counts as a click unless the mouse has moved. m_szParent doubles as the sign
 * that the window is shown, and scales the marker.
 */
#include "viewer/panes/src_img_ptz.h"

#include <algorithm>
#include <utility>

#include "render/present/setting_dialog_state.h"
#include "resources/resource_ids.h"
#include "support/handles.h"
#include "support/trace.h"
#include "viewer/client_extent.h"
#include "viewer/navigation/aiming.h"
#include "viewer/navigation/node_press.h"
#include "viewer/panes/node_background.h"
#include "viewer/pointer.h"

namespace orbilens {
namespace {

// A parent less than 4 pixels wide or high gives an empty size, for which Show hides the window.
constexpr Size WindowSizeIn(Size parent) {
    return {parent.width / 4, parent.height / 4};
}

}  // namespace

FESrcImgPTZ::FESrcImgPTZ() : Dialog(IDD_SOURCE_PIP) {}

void FESrcImgPTZ::Show(const ViewState& view, Size parent, const std::weak_ptr<PipOwner>& owner,
                       Point marker) {
    const LensCircle& lens = view.m_LensCircle;
    if (!Handle() || WindowSizeIn(parent).IsEmpty() || view.SourceSize().IsEmpty() || lens.u <= 0 ||
        lens.Lr <= kBlindRadius || view.m_bEmptyFrame) {
        return Hide();
    }
    m_pOwner = owner;
    // Otherwise it stays where the user has dragged it.
    const bool placeAnew = parent != m_szParent;
    // Must come before the two calls below, which work from the m_szParent that it stores.
    if (placeAnew) Reposition(parent, view.m_bRightToLeft);
    CutToLens(view);
    MoveMarker(marker);
    // Hide empties m_szParent, so the first Show after it gets past this line, as does one with a
    // changed parent size.
    if (!placeAnew) return;

    if (view.bPPTZGroup) Trace("Zorim__PPTZ_PIP_ChangeSize");
    if (view.IsOnGpu() && IsSettingViewer(GetParent(Handle()))) Trace("Zorim__PIP__Process__@@@@@@@@@@@@");
    ui::SetVisible(Handle(), true);
    if (const auto viewer = m_pOwner.lock()) viewer->OnPipNeedsPicture();
}

void FESrcImgPTZ::Hide() {
    // A second Hide finds the size already empty and does nothing.
    if (std::exchange(m_szParent, {}).IsEmpty()) return;
    m_press.reset();
    ui::SetVisible(Handle(), false);
}

void FESrcImgPTZ::SetPicture(const Frame& frame) {
    const HWND window = Handle();
    if (!IsWindowVisible(window)) return;
    const Size size = ClientExtent(*this);
    {
        const Lock lock(m_csImage);
        // The view and the thumbnail it comes from change under the lock that DrawPip holds while
        // it reads them.
        m_pImage = m_thumbnail.Make(frame, {RoundDownTo4(size.width), RoundDownTo4(size.height)});
    }
    InvalidateRect(window, nullptr, FALSE);
}

LRESULT FESrcImgPTZ::WindowProc(const ui::Message& message) {
    switch (message.id) {
        case WM_PAINT: DrawPip(PaintDC(Handle())); return 0;
        // Answers TRUE even when there is no colour to fill with, which keeps the default erase
        // from running.
        case WM_ERASEBKGND:
            FillNodeBackground(reinterpret_cast<HDC>(message.wParam), ClientExtent(*this));
            return TRUE;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: OnLButtonDown({message.Point().x, message.Point().y}); return 0;
        case WM_MOUSEMOVE: OnMouseMove(); return 0;
        case WM_LBUTTONUP: OnLButtonUp(); return 0;
        // Capture can be lost without a button-up, and a press left behind would go on dragging
        // the window.
        case WM_CAPTURECHANGED: m_press.reset(); return 0;
    }
    return Dialog::WindowProc(message);
}

bool FESrcImgPTZ::OnInitDialog() {
    return false;
}

void FESrcImgPTZ::Reposition(Size parent, bool placeLeft) {
    const Size size = WindowSizeIn(parent);
    m_szParent = parent;
    // The window starts in a bottom corner: in an 800 x 600 parent it is 200 x 150 and lies at
    // (600, 450), or at (0, 450) on the left.
    m_ptWindow = {placeLeft ? 0 : parent.width - size.width, parent.height - size.height};
    // Makes MoveMarker compute the pixel anew for the new size, even if the canvas point is the
    // same.
    m_ptMarkerCanvas.reset();
    MoveWindow(Handle(), m_ptWindow.x, m_ptWindow.y, size.width, size.height, TRUE);
}

void FESrcImgPTZ::CutToLens(const ViewState& view) {
    const LensCircle& lens = view.m_LensCircle;
    const Size source = view.SourceSize(), size = WindowSizeIn(m_szParent);
    // The two axes scale apart. With Lr 500, a 2000 x 1000 source and a 200 x 200 window, the
    // radii are 50 and 100.
    const Point radius = Rescale({lens.Lr, lens.Lr}, source, size);
    const Rect ellipse =
        Rect::At(Rescale({lens.v - lens.Lr, lens.u - lens.Lr}, source, size), {2 * radius.x, 2 * radius.y});
    if (std::exchange(m_lensEllipse, ellipse) == ellipse) return;

    // The region of a wild circle would take a great deal of memory, and cut nothing off.
    const bool fits = ellipse.Width() <= 8 * size.width && ellipse.Height() <= 8 * size.height;
    // A null region takes away any earlier cut, so the whole rectangle shows.
    UniqueRegion region(fits ? CreateEllipticRgn(ellipse.left, ellipse.top, ellipse.right, ellipse.bottom)
                             : nullptr);
    // On success the system owns the region, and deleting it here would be wrong. On failure it is
    // still ours, and the holder deletes it.
    if (SetWindowRgn(Handle(), region.get(), TRUE)) region.release();
}

// A marker that was never placed sits in the middle.
void FESrcImgPTZ::MoveMarker(Point canvas) {
    // After a click this keeps the exact pixel when Show passes the same canvas point back.
    if (std::exchange(m_ptMarkerCanvas, canvas) == canvas) return;
    // The canvas spans the parent, not this window, so points in the window lie in its first
    // quarter each way. An eighth of the parent is this window's middle: (100, 75) for 800 x 600.
    m_ptMarker = canvas.x > 0 ? Rescale(canvas, kNodeCanvas, m_szParent)
                              : Point{m_szParent.width / 8, m_szParent.height / 8};
    InvalidateRect(Handle(), nullptr, FALSE);
}

void FESrcImgPTZ::OnLButtonDown(Point point) {
    if (m_szParent.IsEmpty()) return;
    SetCapture(Handle());
    // Keeps the cursor in screen coordinates, since client coordinates shift as the window moves
    // under the mouse.
    m_press = Press{point, CursorOnScreen(), m_ptWindow};
}

void FESrcImgPTZ::OnMouseMove() {
    if (!m_press) return;
    const Point cursor = CursorOnScreen();
    const Point moved{cursor.x - m_press->screen.x, cursor.y - m_press->screen.y};
    // Once dragged, a press stays a drag even if the cursor returns to where it began.
    if (moved == Point{} && !m_press->dragged) return;
    m_press->dragged = true;

    // Outside its parent the user could not get hold of it again.
    const Size size = WindowSizeIn(m_szParent);
    // With a 200 x 150 window in an 800 x 600 parent, x stays within 0 to 600 and y within 0 to
    // 450.
    m_ptWindow = {std::clamp(m_press->window.x + moved.x, 0, m_szParent.width - size.width),
                  std::clamp(m_press->window.y + moved.y, 0, m_szParent.height - size.height)};
    MoveWindow(Handle(), m_ptWindow.x, m_ptWindow.y, size.width, size.height, TRUE);
}

void FESrcImgPTZ::OnLButtonUp() {
    // Copied first, because ReleaseCapture sends WM_CAPTURECHANGED, which clears m_press before
    // the call returns.
    const std::optional<Press> press = m_press;
    if (GetCapture() == Handle()) ReleaseCapture();
    const auto viewer = m_pOwner.lock();
    if (!press || press->dragged || !viewer) return;

    // The canvas is coarser than a large window, so this window keeps the very pixel.
    m_ptMarker = press->client;
    // Scaled by the parent as in MoveMarker: (100, 100) in an 800 x 600 parent becomes (96, 70).
    m_ptMarkerCanvas = Rescale(press->client, m_szParent, kNodeCanvas);
    InvalidateRect(Handle(), nullptr, FALSE);
    viewer->OnPipClick(press->client, m_szParent);
}

// Put together out of sight, or the marker would flicker with every frame.
void FESrcImgPTZ::DrawPip(HDC target) {
    const Size size = ClientExtent(*this);
    const UniqueMemoryDC dc(CreateCompatibleDC(target));
    const UniqueBitmap bitmap(CreateCompatibleBitmap(target, size.width, size.height));
    if (!dc || !bitmap) return;
    // Declared after the bitmap so that it is undone first; a bitmap cannot be deleted while it is
    // selected into a device context.
    const Selection selected(dc.get(), bitmap.get());
    {
        const Lock lock(m_csImage);
        // Until the first SetPicture there is nothing to draw, and the target is left untouched.
        if (m_pImage.IsEmpty()) return;
        m_hDrawDib.Draw(dc.get(), Rect::Of(size), {m_pImage, RowOrder::TopDown});
    }
    DrawMarkerCircle(dc.get());
    BitBlt(target, 0, 0, size.width, size.height, dc.get(), 0, 0, SRCCOPY);
}

void FESrcImgPTZ::DrawMarkerCircle(HDC dc) const {
    constexpr int kRadius = 5;
    const UniquePen red(CreatePen(PS_SOLID, 2, RGB(255, 0, 0)));
    const Selection pen(dc, red.get());
    // The hollow brush lets the picture show through inside the circle.
    const Selection brush(dc, GetStockObject(HOLLOW_BRUSH));
    Ellipse(dc, m_ptMarker.x - kRadius, m_ptMarker.y - kRadius, m_ptMarker.x + kRadius,
            m_ptMarker.y + kRadius);
}

}  // namespace orbilens
