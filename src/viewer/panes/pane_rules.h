// How a node pane behaves in each mode of its viewer, as plain functions.
#pragma once

#include <optional>

#include "render/view_state.h"

namespace orbilens {

// The viewer's mode as a pane knows it. The values are those of the traces.
enum class PaneMode { None = 0, Quad = 1, Panorama360 = 2, Dual180 = 3, Single = 4, Paired = 6 };
PaneMode PaneModeOf(const ViewState& view);

// The place on the viewer's canvas of a point in a pane. A pane without an area has none.
std::optional<Point> MapToCanvas(PaneMode mode, int group, Size pane, Point point);

struct PaneTools {
    bool zoomButtons = false;
    bool dragBoxButton = false;
    bool pictureInPicture = false;

    bool operator==(const PaneTools&) const = default;
};
PaneTools ToolsForMode(const ViewState& view, int group, int paneHeight);

// The frame size that would do justice to the camera's largest pane, given how far its view is zoomed in.
// Empty when no pane shows anything.
Size WantedVideoSize(const ViewState& view);

}  // namespace orbilens
