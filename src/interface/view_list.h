#pragma once

#include "interface/camera_list.h"
#include "support/host_identity.h"

namespace orbilens {

// FE_CMD_GET_FE_INFO: names the parts of a camera's picture, for which the host may make node panes. It goes
// by the saved mode, so the camera need not be open.
void GetViewList(int nCam, const tagFisheyeCam& camera, bool paired, const HostIdentity& host,
                 FEViewList& list);

}  // namespace orbilens
