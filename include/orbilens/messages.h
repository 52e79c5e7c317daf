// The messages between the library's windows, in the host and in the rendering partner process.
// A host needs none of them. Points carry x in the low word and y in the high word.
#pragma once

#include "types.h"

enum : UINT {
    // From the guard-tour dialog to a viewer.
    WM_FE_GTP_DELETE = 0x1857,
    WM_FE_GTP_SET = 0x1858,
    WM_FE_GTP_GOTO = 0x1859,

    // Mouse input for a viewer, with the parameters of the system's own messages.
    WM_FE_LBUTTONDOWN = 0x1C38,  // without a point it only asks for a redraw
    WM_FE_MOUSEMOVE = 0x1C39,
    WM_FE_LBUTTONUP = 0x1C3A,
    WM_FE_MOUSEWHEEL = 0x1C3B,

    // From a viewer in the host to its twin in the partner process.
    WM_FE_AUTOPAN_HIGH = 0x1C3C,
    WM_FE_AUTOPAN_LOW = 0x1C3D,
    WM_FE_AUTOPAN_MIDDLE = 0x1C3E,
    WM_FE_REMOTE_RESIZE = 0x1C3F,
    WM_FE_REMOTE_MOVE = 0x1C40,
    WM_FE_RELOAD_LENS = 0x1C41,
    WM_FE_MODE_READY = 0x1C42,
    WM_FE_MODE_UNREADY = 0x1C43,
    WM_FE_RELOAD_PAUSE = 0x1C44,
    WM_FE_ASPECT_16X9 = 0x1C45,
    WM_FE_ASPECT_4X3 = 0x1C46,
    WM_FE_SETTINGS_CHANGED = 0x1C47,
    WM_FE_MODE_CHANGED = 0x1C48,
    WM_FE_REMOTE_DESTROY = 0x1C4A,
    WM_FE_TRACKING_TOGGLE = 0x1C4C,
    WM_FE_TRACKING_SETUP = 0x1C4D,
    WM_FE_REMOTE_TIMER = 0x1C4E,
    WM_FE_IMAGE_ALIGNMENT = 0x1C4F,
    WM_FE_WRITE_INI = 0x1C50,

    // From a node pane to its viewer.
    WM_FE_ZOOMIN_TOOL = 0x1C51,
    WM_FE_ZOOMOUT_TOOL = 0x1C52,
    WM_FE_DRAGPTZ_TOOL = 0x1C53,
    WM_FE_NODE_DBLCLK = 0x1C5B,
    WM_FE_NODE_PAINT = 0x1C5C,

    // To the settings dialog.
    WM_FE_SHOW_GUARDTOUR = 0x1C55,
    WM_FE_HIDE_GUARDTOUR = 0x1C5A,

    // To a viewer. lParam 1 starts the tour, 2 stops it, 0 starts it if it is enabled.
    WM_FE_GUARDTOUR_ENABLE = 0x1C56,
};
