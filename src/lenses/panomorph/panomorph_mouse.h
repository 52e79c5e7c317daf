#pragma once

#include "lenses/panomorph/panomorph_view.h"
#include "ui/window.h"

namespace orbilens {

// Turns the mouse into moves of a panomorph camera's views. A drag works like a joystick: for as long as the
// button is held, each tick moves the view by an amount that grows with the distance from the press.
// For the window's thread only.
class PanomorphMouse {
public:
    PanomorphMouse(const ui::Window& window, PanomorphView& view, int nCam)
        : m_window(window), m_view(view), m_nCam(nCam) {}

    // Takes the system's mouse messages and those that node panes forward. Returns whether it was one.
    bool OnMessage(const ui::Message& message);
    void OnTick();

private:
    void OnLButtonDown(POINT point, bool fromPane);
    void BeginDrag(POINT point, bool fromPane);
    void OnMouseMove(POINT point, WPARAM keys);
    void EndDrag();
    void OnMouseWheel(POINT screen, int delta);

    const ui::Window& m_window;
    PanomorphView& m_view;
    const int m_nCam;

    bool m_bLeftDrag = false;
    bool m_bRightDrag = false;
    int m_nPressQuarter = 1;
    POINT m_ptPressScreen{};
    Point m_ptDrag;
};

}  // namespace orbilens
