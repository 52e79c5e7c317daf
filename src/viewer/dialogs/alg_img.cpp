/*
 * Shows a still frame with the lens circle drawn over it and lets the mouse move or resize that
 * circle. The constructor scales the frame once, and each paint draws from that copy. Mouse moves
 * go to the CircleEditor, which holds the circle and decides the grip; the grip selects the
 * cursor, and a move with the left button down also asks for a repaint.
 */
#include "viewer/dialogs/alg_img.h"

#include "render/core/image_resize.h"
#include "resources/resource_ids.h"
#include "support/handles.h"
#include "viewer/pointer.h"

namespace orbilens {
namespace {

// The picture is centred in this many pixels.
constexpr int kPictureAreaWidth = 650;

}  // namespace

// m_editor has to stay declared before m_nOffsetX, which is computed from its display size: a
// width of 640 gives 5, and 512 gives 69.
AlgImg::AlgImg(ConstRgbView frame, const LensCircle& circle)
    : LocalizedDialog(IDD_ALIGNMENT),
      m_editor(frame.Extent(), circle),
      m_nOffsetX((kPictureAreaWidth - m_editor.DisplaySize().width) / 2) {
    ImageScaler scaler;
    if (scaler.Init(frame.Extent(), m_editor.DisplaySize()) && m_pScaled.Resize(m_editor.DisplaySize())) {
        scaler.ScaleRGB24(frame, m_pScaled.View());
    }
}

LRESULT AlgImg::WindowProc(const ui::Message& message) {
    switch (message.id) {
        case WM_PAINT: DrawImageWithCircle(PaintDC(Handle())); return 0;
        // The message's own flag is right even when the button was released outside the window.
        case WM_MOUSEMOVE: OnMouseMove(message.Point(), message.wParam & MK_LBUTTON); return 0;
        // Only this window's own client area gets the grip cursor; its buttons and border keep the
        // default handling. TRUE ends the search for a cursor.
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(message.wParam) != Handle() || LOWORD(message.lParam) != HTCLIENT)
                break;
            ShowGripCursor();
            return TRUE;
    }
    return LocalizedDialog::WindowProc(message);
}

bool AlgImg::OnInitDialog() {
    static constexpr DialogText kTexts[] = {
        {DialogText::kCaption, "IDS_Fisheye_Alignment", L"Fisheye Alignment"},
        {IDOK, "IDOK", L"OK"},
        {IDCANCEL, "IDCANCEL", L"CANCEL"}};
    Localize(kTexts);
    return true;
}

// A right-to-left layout mirrors the buttons, but neither the picture nor the pointer on it.
void AlgImg::OnMouseMove(POINT point, bool buttonDown) {
    // In a client area 700 wide, x 100 becomes 600; less an offset of 5, that is column 595 of the
    // picture.
    const int x = Language().IsRightToLeft() ? ClientSize().cx - point.x : point.x;
    m_editor.OnMouseMove({x - m_nOffsetX, point.y}, buttonDown);
    ShowGripCursor();
    if (buttonDown) InvalidateRect(Handle(), nullptr, FALSE);
}

void AlgImg::ShowGripCursor() const {
    // Indexed by Grip, so the order must stay None, Move, ResizeH, ResizeV.
    constexpr int kCursors[] = {IDCUR_ARROW, IDCUR_MOVE, IDCUR_RESIZE_HORIZONTAL, IDCUR_RESIZE_VERTICAL};
    SetCursorShape(kCursors[static_cast<int>(m_editor.CurrentGrip())]);
}

// Off the screen first, so that a drag does not flicker.
void AlgImg::DrawImageWithCircle(HDC dc) {
    // Layout 0 runs left to right, so the offset in BitBlt counts from the left edge.
    SetLayout(dc, 0);
    const Size size = m_editor.DisplaySize();
    const UniqueMemoryDC canvas(CreateCompatibleDC(dc));
    const UniqueBitmap bitmap(CreateCompatibleBitmap(dc, size.width, size.height));
    const UniquePen red(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    if (!canvas || !bitmap) return;
    // The selections are declared after the bitmap and the pen and so end before them; GDI objects
    // must not be deleted while selected.
    const Selection target(canvas.get(), bitmap.get());
    const Selection pen(canvas.get(), red.get());
    // Without a hollow brush, Ellipse would paint over the picture inside the circle.
    const Selection hollow(canvas.get(), GetStockObject(NULL_BRUSH));

    m_painter.Draw(canvas.get(), Rect::Of(size), {m_pScaled.View(), RowOrder::TopDown});
    const Rect circle = m_editor.Bounds();
    Ellipse(canvas.get(), circle.left, circle.top, circle.right, circle.bottom);
    BitBlt(dc, m_nOffsetX, 0, size.width, size.height, canvas.get(), 0, 0, SRCCOPY);
}

}  // namespace orbilens
