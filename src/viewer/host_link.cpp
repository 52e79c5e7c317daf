#include "viewer/host_link.h"

namespace orbilens {

void HostLink::OnViewModeChanged(int mode) const {
    if (CFishEyeCallBack* const callBack = CallBack()) {
        AfterLocks([callBack, nCam = m_nCam, mode] { callBack->OnViewModeChanged(nCam, mode); });
    }
}

void HostLink::RequestWindowSize(Size size) const {
    // Hosts are built against an event that names no camera.
    SendEvent(0, FE_EVT_WINDOW_SIZE, 0, FEWindowSize{.nWidth = size.width, .nHeight = size.height});
}

void HostLink::RequestVideoSize(int nCam, Size size) const {
    SendEvent(nCam, FE_EVT_SET_VOX_SIZE, 0, FEVideoSize{size.width, size.height});
}

}  // namespace orbilens
