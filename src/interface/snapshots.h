// The pictures that a host asks for. No lock of the component object is held while one is drawn, so the
// frames of all cameras keep flowing. A record is left as it is when the camera has no picture to give.
#pragma once

#include "interface/camera_list.h"

namespace orbilens {

// What the camera's window shows, on either path.
void GetSnapShot(const tagFisheyeCam& camera, FESnapShot& out);

// The same for a viewer on the graphics card, or one of its node panes. A viewer on the processor, or a
// window that is no pane of the camera, answers with no image.
void GetCurrentImage(const tagFisheyeCam& camera, FEImageQuery& query);

}  // namespace orbilens
