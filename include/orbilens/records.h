// The records that pass between a host and the library.
#pragma once

#include "types.h"

// A lens circle in source pixels. It counts as absent while u, v or Lr is 0.
struct FELensCircle {
    int u = 0;   // row of the centre
    int v = 0;   // column of the centre
    int Lr = 0;  // lens radius
    int Sr = 0;  // second radius
};

// A camera's lens: one circle for each known sensor size and a generic one for any other.
struct FEParams {
    int nCam = 0;
    FELensCircle circle1M;  // 1280 wide
    FELensCircle circle3M;  // 2048 x 1944
    int nW = 0;
    int nH = 0;
    FELensCircle circle5M;    // 2560 wide
    int FETYPE = 0;           // 0: the 162-degree lens, else the 170-degree one; 2: generic circle only
    FELensCircle circle2M;    // 1440 wide
    FELensCircle circle2048;  // 2048 wide, any height but 1944
    int nMount = 0;           // FE_MOUNT_*
    int genericV = 0;         // the column comes first here
    int genericU = 0;
    int genericLr = 0;
    int reserved1[3] = {};
    int u640 = 0;  // 640 wide
    int v640 = 0;
    int Lr640 = 0;
    int reserved2[3] = {};
};
FE_PIN_SIZE(FEParams, 148);
FE_PIN(FEParams, circle1M, 4);
FE_PIN(FEParams, circle3M, 20);
FE_PIN(FEParams, nW, 36);
FE_PIN(FEParams, nH, 40);
FE_PIN(FEParams, circle5M, 44);
FE_PIN(FEParams, FETYPE, 60);
FE_PIN(FEParams, circle2M, 64);
FE_PIN(FEParams, circle2048, 80);
FE_PIN(FEParams, nMount, 96);
FE_PIN(FEParams, genericV, 100);
FE_PIN(FEParams, genericU, 104);
FE_PIN(FEParams, genericLr, 108);
FE_PIN(FEParams, u640, 124);
FE_PIN(FEParams, v640, 128);
FE_PIN(FEParams, Lr640, 132);

// The data of FE_EVT_WINDOW_SIZE: an FEParams, all zero but for its fourth and fifth words.
struct FEWindowSize {
    int reserved1[3] = {};
    int nWidth = 0;
    int nHeight = 0;
    int reserved2[32] = {};
};
FE_PIN_SIZE(FEWindowSize, sizeof(FEParams));
FE_PIN(FEWindowSize, nWidth, 12);
FE_PIN(FEWindowSize, nHeight, 16);

// The data of FE_EVT_SET_VOX_SIZE. {9999, 9999} asks for the main stream; {0, 0} ends the request.
struct FEVideoSize {
    int nWidth;
    int nHeight;
};
FE_PIN_SIZE(FEVideoSize, 8);
FE_PIN(FEVideoSize, nHeight, 4);

// The data of FE_EVT_PPTZ_POSITION.
struct FEPptzPosition {
    int nPan;  // 0 to 999 for one turn
    int nTilt;
    int nZoom;
};
FE_PIN_SIZE(FEPptzPosition, 12);
FE_PIN(FEPptzPosition, nTilt, 4);
FE_PIN(FEPptzPosition, nZoom, 8);

// FE_CMD_SET_APNAME_GUID: the host identifier and its suffix.
// FE_CMD_COPY_HOST_INI: the identifiers of the source host and of the destination host.
struct FEHostNames {
    char szFirst[40];
    char szSecond[40];
};
FE_PIN_SIZE(FEHostNames, 80);
FE_PIN(FEHostNames, szSecond, 40);

// FE_CMD_WIDE_FRAME_IN: a still frame for the field-of-view dialog.
struct FEWideFrame {
    int reserved;
    BYTE* pSrc;  // YUY2
    int nWidth;
    int nHeight;
    int nMode;   // FE_FMT_YUV; the frame is taken as that whatever this says
    BYTE bFlip;  // not read: the bFlip of IFishEye::SetWideAngleFov decides
};
FE_PIN_SIZE_32(FEWideFrame, 24);
FE_PIN_32(FEWideFrame, pSrc, 4);
FE_PIN_32(FEWideFrame, nWidth, 8);
FE_PIN_32(FEWideFrame, nHeight, 12);
FE_PIN_32(FEWideFrame, nMode, 16);
FE_PIN_32(FEWideFrame, bFlip, 20);

// FE_CMD_NODE: creates or removes a node pane, a further window that shows a part of a camera's picture.
struct FENodeRequest {
    BYTE bCreate;
    int nGroup;  // 0 to 4: the index of a name in FEViewList
    HWND hParent;
    HWND hNode;  // out on create, in on remove
};
FE_PIN_SIZE_32(FENodeRequest, 16);
FE_PIN_32(FENodeRequest, nGroup, 4);
FE_PIN_32(FENodeRequest, hParent, 8);
FE_PIN_32(FENodeRequest, hNode, 12);

// FE_CMD_GET_FE_INFO: the names of the parts of a camera's picture.
struct FEViewList {
    int nCount;
    char szNames[5][40];
};
FE_PIN_SIZE(FEViewList, 204);
FE_PIN(FEViewList, szNames, 4);

// IFishEye::GetSnapShot: blue, green, red, bottom row first. The pixels stay the library's, valid until the
// camera's next snapshot or its Close.
struct FESnapShot {
    BYTE* pRGB24;
    int nWidth;
    int nHeight;
};
FE_PIN_SIZE_32(FESnapShot, 12);
FE_PIN_32(FESnapShot, nWidth, 4);
FE_PIN_32(FESnapShot, nHeight, 8);

// FE_CMD_GET_CURRENT_IMAGE.
struct FEImageQuery {
    HWND hNode;  // in: a node pane, or null for the viewer's own picture
    BYTE* pRGB24;
    int nWidth;
    int nHeight;
};
FE_PIN_SIZE_32(FEImageQuery, 16);
FE_PIN_32(FEImageQuery, pRGB24, 4);
FE_PIN_32(FEImageQuery, nWidth, 8);
FE_PIN_32(FEImageQuery, nHeight, 12);
