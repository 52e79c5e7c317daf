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

}  // namespace

void GetSnapShot(const tagFisheyeCam& camera, FESnapShot& out) {
    RgbView picture;
    if (camera.pFishEyeDlg) picture = camera.pFishEyeDlg->Renderer().TakeSnapshot();
    if (camera.pIMV1Dlg) picture = camera.pIMV1Dlg->View().GetImage();
    if (!picture.IsEmpty()) Fill(out, picture);
}

void GetCurrentImage(const tagFisheyeCam& camera, FEImageQuery& query) {
    if (camera.pIMV1Dlg) Fill(query, camera.pIMV1Dlg->View().GetImage());
    if (const auto& viewer = camera.pFishEyeDlg) {
        Fill(query, viewer->State().Get().IsOnGpu() ? viewer->Renderer().TakeSnapshot() : RgbView{});
    }
}

}  // namespace orbilens
