#pragma once

#include "render/view_state.h"
#include "viewer/navigation/mouse_handler.h"

namespace orbilens {

// The press, in the pixels of the window that it happened in.
inline PointerMark MarkOfPress(const MouseEvent& press, const ViewState& view) {
    if (!press.pane) return {nullptr, view.ClientSize(), press.point};
    const Size area = press.pane->g_szNodePress;
    return {press.pane->g_hNodePressWnd, area, Rescale(press.canvasPress, kNodeCanvas, area)};
}

}  // namespace orbilens
