// What the user sees. A window's own device context would not show what Direct3D has presented.
#pragma once

#include <windows.h>

#include <functional>

#include "dll/harness/picture.h"

namespace harness {

using PictureTest = std::function<bool(const Picture&)>;

inline PictureTest IsMostly(Color color) {
    return [color](const Picture& picture) { return picture.Share(color) > 0.9; };
}

// Where a window's client area is on the screen.
Rect ScreenArea(HWND window);

// What the screen shows there, with whatever covers it.
Picture Capture(Rect area);
inline Picture Capture(HWND window) {
    return Capture(ScreenArea(window));
}

// Returns the first capture that passes the test, calling `meanwhile` before each. If none does, the
// running test fails and the last one is saved and returned.
Picture WaitForScreen(HWND window, const PictureTest& test, const std::function<void()>& meanwhile = {});

// Waits until the picture has not changed for half a second. That cannot tell a finished picture from a
// late one, so use Camera::Show where the test is free to push frames.
Picture WaitForStillScreen(HWND window, const std::function<void()>& meanwhile = {});

}  // namespace harness
