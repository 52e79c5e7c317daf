#pragma once

#include "interface/camera_list.h"

namespace orbilens {

// These change every open camera of a component object.
void SetFpsAll(const CameraList& cameras, int fps);
void SetShowSrcLowResAll(const CameraList& cameras, int value);
void SetScreenResolutionAll(const CameraList& cameras, int screenRes, bool bestQuality);

// Runs those of them that the viewer has asked for.
void CarryOutRequests(CFishEyeDlg& viewer, const CameraList& cameras);
void CarryOutRequests(IMV1Dlg& viewer, const CameraList& cameras);

}  // namespace orbilens
