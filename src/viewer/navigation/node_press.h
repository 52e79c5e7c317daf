#pragma once

#include <windows.h>

#include "render/core/geometry.h"
#include "support/lock.h"

namespace orbilens {

// Node panes report their points on a canvas of this size. In the 360 mode its lowest third is the strip.
constexpr Size kNodeCanvas{768, 420};

// The last press in a node pane. The pane fills it in before it sends WM_FE_LBUTTONDOWN.
struct NodePress {
    bool g_MseDownFlag = false;  // the button is still held; the viewer clears this at the release
    HWND g_hNodePressWnd = nullptr;
    Point g_ptNodePressOrigin;  // the pane's corner on the screen
    Size g_szNodePress;         // the pane's reference size
    int g_nNodePptzSubView = 0;
};

// There is one mouse, so there is one record for the process.
inline Guarded<NodePress> g_nodePress;

}  // namespace orbilens
