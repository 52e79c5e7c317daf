#include "interface/snapshots.h"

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
    if (!picture.IsEmpty()) Fill(out, picture);
}

void GetCurrentImage(const tagFisheyeCam& camera, FEImageQuery& query) {
    if (const auto& viewer = camera.pFishEyeDlg) {
        Fill(query, viewer->State().Get().IsOnGpu() ? viewer->Renderer().TakeSnapshot() : RgbView{});
    }
}

}  // namespace orbilens
