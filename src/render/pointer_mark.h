#pragma once

#include <windows.h>

#include "render/core/geometry.h"

namespace orbilens {

// What the mouse leaves on top of the picture: the box being drawn and, in a pair, the last click.
struct PointerMark {
    HWND pane = nullptr;   // null for the viewer's own window
    Size area;             // that window's size at the press; empty before the first
    Point press;           // in its pixels
    int boxHalfWidth = 0;  // 0 while no box is being drawn

    bool IsIn(HWND window) const { return pane == window && !area.IsEmpty(); }

    // The box is centred on the press, and has the shape of a 4:3 picture.
    Rect Box() const { return Around(press, boxHalfWidth, boxHalfWidth * 3 / 4); }

    // The click's marker in a window that has this size by now.
    Rect Marker(Size now) const {
        constexpr int kHalfSide = 3;
        return Around(Rescale(press, area, now), kHalfSide, kHalfSide);
    }

private:
    static Rect Around(Point centre, int across, int down) {
        return {centre.x - across, centre.y - down, centre.x + across, centre.y + down};
    }
};

}  // namespace orbilens
