// The numbers of the interface.
#pragma once

// Cameras are numbered from 0 to FE_MAX_CAMERAS - 1.
enum : int { FE_MAX_CAMERAS = 1024 };

// Camera kinds of IFishEye::Open.
enum : int {
    FE_CAM_FISHEYE = 0,
    FE_CAM_IMV1 = 1,             // a panomorph lens
    FE_CAM_WIDE_ANGLE = 2,       // has no window
    FE_CAM_FISHEYE_PARTNER = 3,  // only inside the rendering partner process
    FE_CAM_FISHEYE_SMALL = 4,    // shows frames under 200 pixels whole, where other kinds drop them
};

// Frame formats. Rows follow each other without gaps.
enum : int {
    FE_FMT_YUV = 0,    // YUY2: Y0 U Y1 V, BT.601, limited range
    FE_FMT_RGB24 = 1,  // blue, green, red
};

// Fisheye camera mounts.
enum : int { FE_MOUNT_CEILING = 0, FE_MOUNT_WALL = 1, FE_MOUNT_GROUND = 2 };

// View modes of FE_CMD_SET_VIEW_MODE and CFishEyeCallBack::OnViewModeChanged.
enum : int {
    FE_VIEW_QUAD = 1,
    FE_VIEW_360 = 2,
    FE_VIEW_DUAL_180 = 4,
    FE_VIEW_SINGLE = 16,
    FE_VIEW_IMV1_PTZ = 32,
    FE_VIEW_IMV1_QUAD = 64,
    FE_VIEW_IMV1_PERI = 128,
};

// Commands of IFishEye::SetInfo, with the meaning of nValue and of what pParam points to.
enum : int {
    FE_CMD_SELECT_CAMERA = 0,          // no effect
    FE_CMD_SET_FE_PARAMS = 1,          // FEParams in, or null to read the settings again
    FE_CMD_SELECT_CAMERA_2 = 2,        // no effect
    FE_CMD_SET_VIEW_MODE = 3,          // int in: FE_VIEW_*
    FE_CMD_PAUSE = 4,                  // nValue: pause or resume
    FE_CMD_GET_FE_PARAMS = 5,          // FEParams out
    FE_CMD_GET_DEFAULT_SIZE = 6,       // no effect
    FE_CMD_SET_HOST_MENU = 7,          // HMENU in; nValue: the source's width x height
    FE_CMD_SET_SHAREMEM_OUTPUT = 8,    // nValue: render for another process
    FE_CMD_SET_WIDE_FOV = 9,           // int in and out: degrees
    FE_CMD_GET_WIDE_FOV = 10,          // int out: degrees
    FE_CMD_WIDE_FRAME_IN = 11,         // FEWideFrame in
    FE_CMD_SET_APNAME_GUID = 12,       // FEHostNames in
    FE_CMD_WRITE_TO_INI = 13,          // int in: the camera number to save under; null means 0
    FE_CMD_SET_WINDOWED = 14,          // nValue: whether viewers are shown
    FE_CMD_NODE = 16,                  // FENodeRequest in and out
    FE_CMD_GET_FE_INFO = 17,           // FEViewList out
    FE_CMD_SET_CONNECTION_LOST = 18,   // nValue: lost or back
    FE_CMD_SET_BACKGROUND_COLOR = 20,  // nValue: the node panes' COLORREF, or -1 for none
    FE_CMD_COPY_HOST_INI = 21,         // FEHostNames in; nValue: overwrite
    FE_CMD_GET_CURRENT_IMAGE = 22,     // FEImageQuery in and out
    FE_CMD_SET_PPTZ_GROUP = 24,        // nValue: the motorised camera to pair with, or -1
    FE_CMD_SET_CAMERA_VALUES = 26,     // no effect
};

// Events of CFishEyeCallBack::OnFishEyeEvent, with what pData points to.
enum : int {
    FE_EVT_FE_PARAMS = 1,       // FEParams; nSize is 148
    FE_EVT_WINDOW_SIZE = 6,     // FEWindowSize; the camera is always 0
    FE_EVT_WIDE_FOV = 9,        // int, degrees; nSize is 4 and the camera always 0
    FE_EVT_DBLCLK = 19,         // pData is itself the HWND of the node pane pressed last, or null
    FE_EVT_SET_VOX_SIZE = 23,   // FEVideoSize
    FE_EVT_PPTZ_POSITION = 25,  // FEPptzPosition
};
