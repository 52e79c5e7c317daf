#pragma once

#include "options.h"
#include "settings_file.h"

namespace host {

// Decides how a camera starts; call it before the camera is opened. The interface has no command for the
// mount or the path, and the first frame restores the saved view mode, so all three go through the settings
// file. Views that the file does not hold yet are turned to the walls, or they would all look the same way.
void WriteStartingView(CameraSettings settings, const Options& options, Size frameSize);

// The same for a panomorph camera, whose panorama stands in for the 360- and 180-degree views.
void WritePanomorphStartingView(CameraSettings settings, const Options& options);

}  // namespace host
