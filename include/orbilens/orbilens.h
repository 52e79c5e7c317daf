// Orbilens: fisheye dewarping and viewing for video-surveillance programs.
//
// Order of use: IFishEye_Create, SetCallBack, SetInfo(FE_CMD_SET_APNAME_GUID); for each camera Open, then
// frames and commands, then Close; last IFishEye_Release. docs/host-guide.md has the whole story.
#pragma once

#include "callback.h"
#include "commands.h"
#include "records.h"
#include "types.h"

// The order of the operations is binding, and there is deliberately no virtual destructor. Every operation
// that returns an int returns nCam; one given an unknown camera or an invalid argument does nothing.
class IFishEye {
public:
    // Opens a camera of the kind FE_CAM_* as a child of hParent. Returns the window to show; hParent for a
    // camera that has none, or for a fisheye window that could not be made; else null.
    virtual HWND Open(int nCam, HWND hParent, int nType) = 0;

    // Saves the camera's view and frees all that it holds.
    virtual int Close(int nCam) = 0;

    // Always returns TRUE.
    virtual BYTE SetCallBack(CFishEyeCallBack* pCallBack) = 0;

    // Places the camera's window, in the client coordinates of its parent.
    virtual int MoveCameraWindow(int nCam, RECT* pRect) = 0;

    // Hands over one frame in the format FE_FMT_*, from any thread. pData is read during the call only.
    virtual int VideoInput(int nCam, BYTE* pData, int nWidth, int nHeight, int nFormat, BYTE bBottomUp) = 0;

    // Runs the command FE_CMD_*.
    virtual int SetInfo(int nCam, int iCmd, int nValue, void* pParam) = 0;

    // Has the camera's views laid out anew. The flag has no effect.
    virtual int SetISDDR(int nCam, BOOL b) = 0;

    // Decides whether the camera's menu offers the alignment dialog.
    virtual int EnableImageAlignment(int nCam, BOOL b) = 0;

    // Takes the picture that the camera shows.
    virtual int GetSnapShot(int nCam, FESnapShot* pOut) = 0;

    // Runs the field-of-view dialog of a wide-angle camera on pFrame, or on its last frame if that is null.
    // nMode is the frame's format, FE_FMT_*. A YUY2 frame is bottom-up if bFlip is set; an RGB24 frame always
    // is, and only for that is an accepted value reported by FE_EVT_WIDE_FOV.
    virtual int SetWideAngleFov(int nCam, BYTE* pFrame, int nWidth, int nHeight, int nMode, BOOL bFlip) = 0;

    // Dewarps one frame of a wide-angle camera from pIn into pOut, which may be the same. nMode is the
    // format of both, FE_FMT_*. nReserved is not read.
    virtual int WideAngleInput(int nCam, BYTE* pIn, BYTE* pOut, int nWidth, int nHeight, int nMode,
                               int nReserved) = 0;

    // Feeds the open settings dialog, from any thread, with YUY2 frames at least 1000 pixels wide. nMode is
    // no format here: with 1 the frame is taken, and with any other value the call does nothing.
    virtual int PushSettingFrame(int nCam, BYTE* pData, int nWidth, int nHeight, int nFormat, BYTE bBottomUp,
                                 int nMode) = 0;

    // Runs the settings dialog of a fisheye (nType 1) or panomorph (nType 2) camera until it is closed.
    virtual int ShowSettingDialog(int nCam, int nType) = 0;
};

// The two exports of Orbilens.dll, undecorated.
extern "C" {
// Returns null when memory is short.
IFishEye* __cdecl IFishEye_Create();
// Returns FALSE for a null pointer.
BYTE __cdecl IFishEye_Release(IFishEye* pFishEye);
}
