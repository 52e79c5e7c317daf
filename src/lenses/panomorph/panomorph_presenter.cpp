/*
 * Shows the view's picture by one of two routes. The tick takes and clears the view's change flag,
 * then either draws straight into the node panes or invalidates the window so that OnPaint draws
 * it. Both routes draw in a callback that runs under the view's lock.
 */
#include "lenses/panomorph/panomorph_presenter.h"

#include "render/present/pane_table.h"
#include "render/present/setting_dialog_state.h"

namespace orbilens {

void PanomorphPresenter::OnPaint() {
    const PaintDC dc(m_window.Handle());
    const SIZE client = m_window.ClientSize();
    m_view.DrawForWindow([&](const Picture& picture, bool isRaw) {
        m_painter.Draw(dc, Rect::Of(isRaw ? Size{client.cx, client.cy} : picture.pixels.Extent()), picture);
    });
}

void PanomorphPresenter::OnTick() {
    if (!m_view.TakeChanges()) return;
    if (g_pNodePanes.Has(m_nCam, kWholePictureGroup) && !IsSettingViewer(m_window.Handle()) &&
        m_view.IsEngineActive()) {
        m_view.DrawViews([this](const Picture& picture) { DrawToNodeWindows(picture); });
    } else {
        InvalidateRect(m_window.Handle(), nullptr, FALSE);
    }
}

void PanomorphPresenter::Release() {
    m_pNodeScaled.Release();
    m_painter.Release();
}

void PanomorphPresenter::DrawToNodeWindows(const Picture& picture) {
    g_pNodePanes.ForEach(m_nCam, kWholePictureGroup, [&](const Pane& pane) {
        // Adding 2 before rounding down picks the nearest multiple of four: 101 becomes 100, 102
        // becomes 104. Draw then fits the result to the pane's exact size.
        if (!m_pNodeScaled.Resize({RoundDownTo4(pane.size.width + 2), RoundDownTo4(pane.size.height + 2)}))
            return;
        m_pScale.Scale(picture.pixels, m_pNodeScaled.View());
        m_painter.Draw(pane.window, Rect::Of(pane.size), {m_pNodeScaled.View(), picture.order});
    });
}

}  // namespace orbilens
