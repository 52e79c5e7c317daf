#pragma once

#include <orbilens/orbilens.h>

#include "interface/camera_list.h"
#include "interface/host_state.h"

namespace orbilens {

// Makes or removes a node pane of camera nCam, on the calling thread. A pane that cannot be made is
// reported as a null window. Removing one needs no open camera.
void RunNodeRequest(CameraList& cameras, const HostState& host, int nCam, FENodeRequest& request);

// Gives a camera that has just been opened the panes that an earlier one of its number has left.
void AdoptNodePanes(const tagFisheyeCam& camera);

}  // namespace orbilens
