// Between the strip that the plug-in is given and the strip that the user sees.
#pragma once

#include <optional>

#include "render/view_state.h"

namespace orbilens {

struct Target {
    Rect box;  // inside the strip; empty if the plug-in gave its edges the wrong way round
    Point centre;
};

// Checks a rectangle of the plug-in and clips it to the strip. One that is empty, has a side edge of 0, is
// as large as the strip or lies outside it is no target.
std::optional<Target> TargetInStrip(const Rect& reported, Size strip);

// Where the strip of the viewer's path shows. It may reach past the bottom of the client area.
Rect StripInClient(const ViewState& view);

// The place in `to` that corresponds to a point of `from`, which is not empty.
Point MapPoint(Point point, const Rect& from, const Rect& to);

}  // namespace orbilens
