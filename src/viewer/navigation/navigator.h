#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "render/view_state.h"
#include "ui/window.h"
#include "viewer/host_link.h"
#include "viewer/navigation/mouse_handler.h"

namespace orbilens {

// Turns the left button and the wheel, of the viewer's window or passed on by another, into changes of the
// view state. For the window's thread only.
class Navigator {
public:
    Navigator(const ui::Window& window, SharedViewState& state, const HostLink& host,
              std::function<void()> requestRedraw);

    // Only while the viewer is being made. Handlers are asked in the order in which they were added.
    void AddHandler(MouseHandler& handler) { m_handlers.push_back(&handler); }

    // Returns the message's result, or nothing if the window is to go on with it.
    std::optional<LRESULT> OnMessage(const ui::Message& message);

private:
    // From the press to the release.
    struct Hold {
        MouseEvent press;
        Point m_ptPressScreen;
        Point lastPoint;
        DWORD m_dwLastDragTick = 0;
        bool captured = false;               // and the cursor is hidden
        std::optional<MouseEvent> lateMove;  // that came too soon to be followed at once
    };

    void OnLButtonDown(UINT keys, Point point, std::optional<NodePress> pane, Point onScreen);
    void OnMouseMove(UINT keys, Point point);
    void OnLButtonUp(UINT keys, std::optional<Point> point);
    void OnMouseWheel(UINT keys, int delta, Point point);
    void OnLButtonDblClk() const;
    bool OnSetCursor(bool overPicture) const;

    Point OnScreen(Point inWindow) const;
    void TakeMouse(bool overWindow) const;
    void Steer(const MouseEvent& move);
    void OnLateMoveTimer();
    bool Offer(const MouseEvent& event) const;

    const ui::Window& m_window;
    SharedViewState& m_state;
    const HostLink& m_host;
    const std::function<void()> m_requestRedraw;
    std::vector<MouseHandler*> m_handlers;
    std::optional<Hold> m_hold;
};

}  // namespace orbilens
