/*
 * Keeps the pair records in the camera slots and passes them on to the fisheye viewer. Both halves
 * get the same record, but the fisheye half's copy decides whether the pair still stands. These
 * functions call each other with m_csCams held, so the lock must let its own thread in again.
 */
#include "interface/camera_pairs.h"

#include "render/present/pane_table.h"
#include "support/trace.h"
#include "viewer/fisheye_dlg.h"

namespace orbilens {
namespace {

// A motorised camera's record outlasts its pair, so the fisheye camera's has the last word.
std::optional<int> FisheyeOf(CameraList& cameras, int nCam) {
    const Lock lock(cameras.m_csCams);
    const FEPptzGroup& group = cameras.Slot(nCam, lock).m_PptzGroup;
    // If fisheye 1 is paired with 5 and then with 6, slot 5 still names 1, but PartnerOf(1) is now
    // 6, so 5 gets no fisheye.
    if (!group.active || group.fisheye == nCam || PartnerOf(cameras, group.fisheye) != nCam)
        return std::nullopt;
    return group.fisheye;
}

}  // namespace

void SetPptzGroup(CameraList& cameras, int nCam, int partner) {
    const Lock lock(cameras.m_csCams);
    const FEPptzGroup group{partner != -1, nCam, partner};
    cameras.Slot(nCam, lock).m_PptzGroup = group;
    // Slot throws for a number outside the range, so the -1 that ends a pair must not reach it.
    if (IsCameraNumber(partner)) {
        cameras.Slot(partner, lock).m_PptzGroup = group;
        FollowPair(cameras, partner);
    }
    Trace("Zorim_bPPTZGroup_0");
    if (FollowPair(cameras, nCam)) Trace("Zorim_bPPTZGroup");
}

void LeavePair(CameraList& cameras, int nCam) {
    const Lock lock(cameras.m_csCams);
    // Asked before the camera's own record is made inactive below, because the search starts from
    // that record.
    if (const auto fisheye = FisheyeOf(cameras, nCam)) {
        cameras.Slot(*fisheye, lock).m_PptzGroup.active = false;
        FollowPair(cameras, *fisheye);
    }
    cameras.Slot(nCam, lock).m_PptzGroup.active = false;
}

bool IsPaired(CameraList& cameras, int nCam) {
    const Lock lock(cameras.m_csCams);
    return IsCameraNumber(nCam) && cameras.Slot(nCam, lock).m_PptzGroup.active;
}

std::optional<int> PartnerOf(CameraList& cameras, int nCam) {
    const Lock lock(cameras.m_csCams);
    const FEPptzGroup& group = cameras.Slot(nCam, lock).m_PptzGroup;
    return group.active && group.fisheye == nCam ? std::optional(group.partner) : std::nullopt;
}

bool FollowPair(CameraList& cameras, int nCam) {
    const Lock lock(cameras.m_csCams);
    const auto viewer = cameras.Find(nCam).pFishEyeDlg;
    if (!viewer) return false;
    viewer->State().Edit()->m_nPptzMount = MountFromCode(cameras.Slot(nCam, lock).m_feParamsCam.nMount);
    viewer->Link().SetPartner(PartnerOf(cameras, nCam));
    return true;
}

bool RelayFrame(CameraList& cameras, int nCam, const HostFrame& frame) {
    const auto fisheye = FisheyeOf(cameras, nCam);
    if (!fisheye || !g_pNodePanes.Has(*fisheye, kPairedCameraGroup)) return false;
    if (const auto viewer = cameras.Find(*fisheye).pFishEyeDlg) viewer->Link().PartnerPicture().Relay(frame);
    // True even if the fisheye camera has no viewer open: the frame is then dropped, yet counts as
    // dealt with.
    return true;
}

}  // namespace orbilens
