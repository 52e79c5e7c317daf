/*
 * Marks a target in the strip's own pixels, but draws the frame of the right-hand view straight
 * onto a window.
 */
#include "render/present/tracking_marks.h"

#include "support/handles.h"

namespace orbilens {

void MarkTarget(RgbView strip, const Rect& box) {
    for (int y = box.top; y < box.bottom; ++y) {
        uint8_t* const row = strip.Row(strip.height - 1 - y);
        // Raises just the third byte of each pixel, red in the BGR order of a DIB, so the picture
        // shows through.
        for (int x = box.left; x < box.right; ++x) row[3 * x + 2] = 255;
    }
}

void DrawTrackingFrame(HWND window, const Rect& panel, const ViewState& view) {
    if (!view.IsTracking() || !view.m_bOnSchedule) return;
    const ClientDC dc(window);
    if (!dc) return;
    RECT frame{panel.left, panel.top, panel.right - 1, panel.bottom};
    // Three nested one-pixel frames, each a little darker than the one around it.
    for (const int red : {225, 215, 205}) {
        SetDCBrushColor(dc, RGB(red, 0, 0));
        FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        InflateRect(&frame, -1, -1);
    }
}

}  // namespace orbilens
