#pragma once

#include <optional>

#include "render/view_state.h"
#include "viewer/navigation/node_press.h"

namespace orbilens {

enum class MouseAction { Press, Move, Release, Wheel };

// Moves come only while the button is held, and every press gets one release, also when the capture is lost.
struct MouseEvent {
    MouseAction action = MouseAction::Move;
    UINT keys = 0;       // MK_* flags
    int wheelDelta = 0;  // 120 a notch

    // In pixels from the left and top of the viewer's picture, whatever the language. A point in a node pane
    // is given as the place in the viewer's own window that shows the same, and a move there as that place
    // plus the pointer's way since the press. The wheel's point is on the screen.
    Point point;

    // The press and this point both lie in the panorama strip of the 360 mode.
    bool inStrip = false;

    // Set from a press in a node pane until its release, with the point that the pane reported.
    std::optional<NodePress> pane;
    Point canvasPress;
};

// A part of the viewer that wants the mouse before it steers the views. The navigator has seen to the
// capture, the cursor and the focus already, and passes nothing on while the picture is blank.
class MouseHandler {
public:
    // Called on the window's thread with no lock held. Returns whether the event is used up.
    virtual bool OnMouse(const MouseEvent& event, const ViewState& view) = 0;

protected:
    ~MouseHandler() = default;
};

}  // namespace orbilens
