#pragma once

#include "lenses/panomorph/panomorph_view.h"
#include "render/pixel_tools.h"
#include "render/present/dib_painter.h"
#include "ui/window.h"

namespace orbilens {

// Puts a panomorph camera's picture into its window or its node panes. For the window's thread only.
class PanomorphPresenter {
public:
    PanomorphPresenter(const ui::Window& window, PanomorphView& view, int nCam)
        : m_window(window), m_view(view), m_nCam(nCam) {}

    void OnPaint();
    // Shows what has changed since the last tick.
    void OnTick();
    void Release();

private:
    void DrawToNodeWindows(const Picture& picture);

    const ui::Window& m_window;
    PanomorphView& m_view;
    const int m_nCam;
    const Scaler m_pScale;
    RgbImage m_pNodeScaled;
    DibPainter m_painter;
};

}  // namespace orbilens
