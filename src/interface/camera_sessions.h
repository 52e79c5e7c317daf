/*
 * Open picks a private opener by camera type, and a camera that was opened enters the shared list
 * through Register; Close and MoveCameraWindow find it there by its number.
 */
#pragma once

#include <windows.h>

#include "interface/camera_list.h"
#include "interface/host_state.h"

namespace orbilens {

// Opens, places and closes the cameras of one component object.
class CameraSessions {
public:
    CameraSessions(CameraList& cameras, HostState& host) : m_cameras(cameras), m_host(host) {}

    HWND Open(int nCam, HWND hParent, int nType);
    void Close(int nCam);
    void CloseAll();
    void MoveCameraWindow(int nCam, const RECT& rect);

private:
    HWND OpenFisheye(int nCam, HWND hParent, int nType);
    HWND OpenPanomorph(int nCam, HWND hParent);
    HWND OpenWideAngle(int nCam, HWND hParent);
    HWND OpenForPartner(int nCam, HWND hParent);
    void CloseCamera(int nCam);
    void Register(tagFisheyeCam camera);

    // Both are only referred to, so they must outlive this object.
    CameraList& m_cameras;
    HostState& m_host;
};

}  // namespace orbilens
