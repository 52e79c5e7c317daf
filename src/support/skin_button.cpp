#include "support/skin_button.h"

#include <cstdint>
#include <string>
#include <vector>

#include "support/trace.h"

namespace orbilens {
namespace {

constexpr int kTextMarginPixels = 2;

UniqueBitmap LoadSkinBitmap(int id) {
    return UniqueBitmap(LoadBitmapW(ui::ThisModule(), MAKEINTRESOURCEW(id)));
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP description{};
    GetObjectW(bitmap, sizeof description, &description);
    return {description.bmWidth, description.bmHeight};
}

void Paste(HDC target, const RECT& area, HBITMAP bitmap, DWORD operation) {
    const UniqueMemoryDC source(CreateCompatibleDC(target));
    const Selection selection(source.get(), bitmap);
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, source.get(), 0, 0,
           operation);
}

void DrawLabel(HDC dc, const std::wstring& text, RECT area, int offset, int systemColour) {
    InflateRect(&area, -kTextMarginPixels, 0);
    OffsetRect(&area, offset, offset);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(systemColour));
    DrawTextW(dc, text.c_str(), -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

UniqueRegion CreateRgnFromBitmap(HBITMAP mask) {
    constexpr uint32_t kWhite = 0xFFFFFF;

    const SIZE size = BitmapSize(mask);
    const LONG width = size.cx, height = size.cy;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    BITMAPINFO topDown{{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB}};
    const UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    if (pixels.empty() || !GetDIBits(dc.get(), mask, 0, height, pixels.data(), &topDown, DIB_RGB_COLORS)) {
        return nullptr;
    }

    UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    for (int y = 0; y < height; ++y) {
        const auto isInside = [&](int x) { return x < width && (pixels[y * width + x] & kWhite) != kWhite; };
        for (int x = 0; x < width; ++x) {
            if (!isInside(x)) continue;
            const int left = x;
            while (isInside(x)) ++x;
            const UniqueRegion run(CreateRectRgn(left, y, x, y + 1));
            CombineRgn(region.get(), region.get(), run.get(), RGN_OR);
        }
    }
    return region;
}

void CSkinButton::SetSkin(int normal, int down, int mask) {
    m_bmpNormal = LoadSkinBitmap(normal);
    m_bmpDown = LoadSkinBitmap(down);
    m_bmpMask = LoadSkinBitmap(mask);

    UniqueRegion region = CreateRgnFromBitmap(m_bmpMask.get());
    if (SetWindowRgn(Handle(), region.get(), TRUE)) region.release();  // the window owns it now

    Trace("Zorim__SetSkin_SetWindowPos_0");
    if (m_bmpMask) {
        const SIZE size = BitmapSize(m_bmpMask.get());
        SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Trace("Zorim__SetSkin_SetWindowPos_1");
    Repaint();
}

void CSkinButton::PreSubclassWindow() {
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    m_type = (style & BS_AUTOCHECKBOX) == BS_AUTOCHECKBOX         ? Type::CheckBox
             : (style & BS_AUTORADIOBUTTON) == BS_AUTORADIOBUTTON ? Type::Radio
                                                                  : Type::Push;
    SetWindowLongPtrW(Handle(), GWL_STYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW);
}

LRESULT CSkinButton::WindowProc(const ui::Message& message) {
    switch (message.id) {
        case WM_ERASEBKGND: return TRUE;
        case WM_LBUTTONDOWN:
            SetHover(false);
            Default(message);
            m_bButtonDown = true;
            return 0;
        case WM_LBUTTONDBLCLK: return SendMessageW(Handle(), WM_LBUTTONDOWN, message.wParam, message.lParam);
        case WM_LBUTTONUP:
            if (WindowFromPoint(ToScreen(message.Point())) == Handle()) Activate();
            m_bButtonDown = false;
            break;
        case WM_MOUSEMOVE: OnMouseMove(message.Point()); break;
        case WM_MOUSELEAVE: SetHover(false); return 0;
        case WM_KILLFOCUS:
            if (GetCapture() == Handle()) ReleaseCapture();
            m_bButtonDown = false;
            break;
        case WM_KEYDOWN:
            if (message.wParam == VK_SPACE) Activate();
            break;
        case WM_SKINBUTTON_UNCHECK:
            if (m_bChecked) SetCheck(false);
            return 0;
        case BM_SETCHECK: SetCheck(message.wParam != 0); return 0;
        case BM_GETCHECK: return m_bChecked;
    }
    return Default(message);
}

void CSkinButton::OnMouseMove(POINT point) {
    if (IsHeld()) {
        FollowPointer(ToScreen(point));
    } else {
        SetHover(true);
    }
}

// Hovering has no look of its own. The repaint restores a button that video was drawn over.
void CSkinButton::SetHover(bool hover) {
    if (m_bHover == hover) return;
    m_bHover = hover;
    TRACKMOUSEEVENT tracking{sizeof tracking, hover ? TME_LEAVE : TME_LEAVE | TME_CANCEL, Handle()};
    TrackMouseEvent(&tracking);
    Repaint();
}

// What a click does to the check.
void CSkinButton::Activate() {
    if (m_type != Type::Push) SendMessageW(Handle(), BM_SETCHECK, m_type == Type::Radio || !m_bChecked, 0);
}

void CSkinButton::SetCheck(bool checked) {
    m_bChecked = checked && m_type != Type::Push;
    if (m_bChecked && m_type == Type::Radio) UncheckGroup();
    Repaint();
}

void CSkinButton::UncheckGroup() const {
    // GetNextDlgGroupItem would skip the hidden and the disabled, and leave them checked.
    const auto startsGroup = [](HWND control) { return GetWindowLongPtrW(control, GWL_STYLE) & WS_GROUP; };
    HWND control = Handle();
    while (!startsGroup(control) && GetWindow(control, GW_HWNDPREV))
        control = GetWindow(control, GW_HWNDPREV);
    do {
        if (control != Handle()) PostMessageW(control, WM_SKINBUTTON_UNCHECK, 0, 0);
        control = GetWindow(control, GW_HWNDNEXT);
    } while (control && !startsGroup(control));
}

bool CSkinButton::IsHeld() const {
    return m_bButtonDown && GetCapture() == Handle();
}

// A held button is pushed while the pointer is on its shape. Returns whether that changed, which repaints.
bool CSkinButton::FollowPointer(POINT screenPoint) {
    const bool over = WindowFromPoint(screenPoint) == Handle();
    const bool pushed = SendMessageW(Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED;
    if (over == pushed) return false;
    SendMessageW(Handle(), BM_SETSTATE, over, 0);
    Repaint();
    return true;
}

POINT CSkinButton::ToScreen(POINT point) const {
    ClientToScreen(Handle(), &point);
    return point;
}

void CSkinButton::Repaint() const {
    if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

bool CSkinButton::DrawItem(const DRAWITEMSTRUCT& item) {
    if (POINT cursor{}; IsHeld() && GetCursorPos(&cursor) && FollowPointer(cursor)) return true;

    const std::wstring text = ui::GetText(Handle());
    if (item.itemState & ODS_DISABLED) {
        const int offset = m_bChecked ? 1 : 0;
        DrawBitmap(item.hDC, m_bmpNormal.get(), item.rcItem);
        DrawLabel(item.hDC, text, item.rcItem, offset, COLOR_BTNHIGHLIGHT);
        DrawLabel(item.hDC, text, item.rcItem, offset - 1, COLOR_GRAYTEXT);
    } else {
        const bool down = (item.itemState & ODS_SELECTED) || m_bChecked;
        DrawBitmap(item.hDC, (down ? m_bmpDown : m_bmpNormal).get(), item.rcItem);
        DrawLabel(item.hDC, text, item.rcItem, down ? 1 : 0, COLOR_BTNTEXT);
    }
    return true;
}

void CSkinButton::DrawBitmap(HDC dc, HBITMAP bitmap, const RECT& area) const {
    if (!bitmap) {
        FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    if (!m_bmpMask) return Paste(dc, area, bitmap, SRCCOPY);

    // Where the mask is white the two inversions cancel and leave the background. Done off screen, so that
    // the steps do not flicker.
    const RECT whole{0, 0, area.right - area.left, area.bottom - area.top};
    const UniqueBitmap pixels(CreateCompatibleBitmap(dc, whole.right, whole.bottom));
    const UniqueMemoryDC canvas(CreateCompatibleDC(dc));
    const Selection selection(canvas.get(), pixels.get());
    BitBlt(canvas.get(), 0, 0, whole.right, whole.bottom, dc, area.left, area.top, SRCCOPY);
    Paste(canvas.get(), whole, bitmap, SRCINVERT);
    Paste(canvas.get(), whole, m_bmpMask.get(), SRCAND);
    Paste(canvas.get(), whole, bitmap, SRCINVERT);
    BitBlt(dc, area.left, area.top, whole.right, whole.bottom, canvas.get(), 0, 0, SRCCOPY);
}

}  // namespace orbilens
