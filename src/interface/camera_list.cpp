/*
 * Stores the records of open cameras in order of opening and picks, for a record, the object that
 * answers as its window or host link.
 */
#include "interface/camera_list.h"

#include <algorithm>
#include <utility>

#include "lenses/panomorph/imv1_dlg.h"
#include "lenses/wide_angle/wade.h"
#include "viewer/fisheye_dlg.h"

namespace orbilens {

CameraWindow* tagFisheyeCam::Window() const {
    if (pIMV1Dlg) return pIMV1Dlg.get();
    return pFishEyeDlg.get();
}

HostLink* tagFisheyeCam::Host() const {
    if (pIMV1Dlg) return &pIMV1Dlg->Host();
    // A wide-angle camera has a host link but no window, so Window gives null for it while this
    // does not.
    if (pWADE) return &pWADE->Host();
    return pFishEyeDlg ? &pFishEyeDlg->Host() : nullptr;
}

tagFisheyeCam CameraList::Find(int nCam) const {
    const Lock lock(m_csCams);
    const auto found = std::ranges::find(m_arrCams, nCam, &tagFisheyeCam::nCam);
    return found != m_arrCams.end() ? *found : tagFisheyeCam{};
}

std::vector<tagFisheyeCam> CameraList::All() const {
    const Lock lock(m_csCams);
    return m_arrCams;
}

void CameraList::Add(tagFisheyeCam camera) {
    const Lock lock(m_csCams);
    m_arrCams.push_back(std::move(camera));
}

tagFisheyeCam CameraList::Remove(int nCam) {
    const Lock lock(m_csCams);
    // If camera 3 was opened twice, this takes the first record, and Find then returns the second.
    const auto found = std::ranges::find(m_arrCams, nCam, &tagFisheyeCam::nCam);
    if (found == m_arrCams.end()) return {};
    // Moved out before the erase, which ends the element's life.
    tagFisheyeCam camera = std::move(*found);
    m_arrCams.erase(found);
    return camera;
}

}  // namespace orbilens
