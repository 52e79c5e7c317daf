// The viewer's two commands that open a dialog about its picture. For the window's thread only.
#pragma once

#include "render/input_frames.h"
#include "render/view_state.h"
#include "viewer/camera_window.h"
#include "viewer/lens_calibration.h"

namespace orbilens {

// Lets the user fit the lens circle to the newest frame.
void OnImageAlignment(CameraWindow& window, SharedViewState& state, const InputFrames& frames,
                      LensCalibration& calibration);

// Asks for a video or image file and remembers its path.
void OnOpenFile(CameraWindow& window, SharedViewState& state);

}  // namespace orbilens
