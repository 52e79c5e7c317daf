/*
 * Finds the picture that a camera's viewer shows and puts its pixel pointer and size into the
 * host's record. The pixels themselves are not copied here.
 */
#include "interface/snapshots.h"

#include "lenses/panomorph/imv1_dlg.h"
#include "viewer/fisheye_dlg.h"

namespace orbilens {
namespace {

void Fill(auto& record, RgbView picture) {
    record.pRGB24 = picture.pixels;
    record.nWidth = picture.width;
    record.nHeight = picture.height;
}

RgbView CurrentImage(CFishEyeDlg& viewer, HWND hNode) {
    const ViewState view = viewer.State().Get();
    if (!view.IsOnGpu()) return {};
    const std::optional<Pane> pane = g_pNodePanes.Find(view.m_nCam, hNode);
    // A null hNode passes and asks for the whole view; a window that matches no pane ends here.
    if (hNode && !pane) return {};
    if (pane && view.bPPTZGroup && pane->group == kPairedCameraGroup) {
        return viewer.Link().PartnerPicture().TakeSnapshot(pane->size);
    }
    return viewer.Renderer().TakeSnapshot(pane);
}

}  // namespace

void GetSnapShot(const tagFisheyeCam& camera, FESnapShot& out) {
    RgbView picture;
    if (camera.pFishEyeDlg) picture = camera.pFishEyeDlg->Renderer().TakeSnapshot();
    if (camera.pIMV1Dlg) picture = camera.pIMV1Dlg->View().GetImage();
    // An empty picture leaves the record untouched, whereas GetCurrentImage fills its query even
    // from an empty view.
    if (!picture.IsEmpty()) Fill(out, picture);
}

void GetCurrentImage(const tagFisheyeCam& camera, FEImageQuery& query) {
    if (camera.pIMV1Dlg) Fill(query, camera.pIMV1Dlg->View().GetImage());
    if (camera.pFishEyeDlg) Fill(query, CurrentImage(*camera.pFishEyeDlg, query.hNode));
}

}  // namespace orbilens
