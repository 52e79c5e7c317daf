/*
 * Dewarps the frames of wide-angle cameras and manages their field of view, which a host sets
 * directly or a user picks in a dialog. Each call looks its camera up through Select, which also
 * refreshes the host's names. A chosen field of view goes through ApplyFov to one camera or, with
 * the apply-all flag, to others that have frames. The dialog state is held by a shared pointer,
 * because a dialog run can outlive this object; code that resumes after a wait must check its
 * released flag before it touches a member.
 */
#include "interface/wide_angle_cameras.h"

#include <utility>

#include "lenses/wide_angle/fov_dialog.h"
#include "lenses/wide_angle/wade.h"
#include "render/core/image_copy.h"
#include "support/trace.h"

namespace orbilens {
namespace {

constexpr DWORD kStillWaitMs = 1000;
constexpr int kLargeFrameWidth = 2000;

// A negative value counts as too large.
int CapFov(int fov) {
    // So -5 becomes kMaxFov, while 0 stays 0.
    return fov < 0 || fov > kMaxFov ? kMaxFov : fov;
}

RgbImage CopyAsRgb(const HostFrame& frame) {
    RgbImage image;
    // The image is still empty if the resize fails, and SetWideAngleFov then shows no dialog.
    if (!image.Resize(frame.size)) return image;
    if (frame.format == PixelFormat::Yuy2) {
        ColorConverter().YUY2ToRGB24(frame.Yuy2(), image.View());
    } else {
        CopyImageFlip(frame.Rgb(), image.View(), false);
    }
    return image;
}

}  // namespace

WideAngleCameras::~WideAngleCameras() {
    // Set before the dialogs are told to end, so that a run which wakes up finds it and saves
    // nothing.
    m_pDialogState->released = true;
    for (const auto& weak : m_pDialogState->dialogs.Get()) {
        if (const auto dialog = weak.lock()) dialog->Post([open = dialog.get()] { open->End(IDCANCEL); });
    }
}

void WideAngleCameras::WideAngleInput(int nCam, const HostFrame& frame, uint8_t* out) {
    const auto camera = Select(nCam);
    if (!camera || !frame.pixels || !out) return Trace("Zorim__Wide Angle__Fail");

    const auto [width, height] = frame.size;
    // This path uses neither the workers nor the frame counters, so it goes without m_csWide.
    if (frame.format == PixelFormat::Rgb24) {
        camera->Dewarp(frame.Rgb(), {out, width, height});
        return;
    }
    const Lock lock(m_csWide);
    if (camera->Dewarp(frame.Yuy2(), {out, width, height}, m_workers, m_pDialogState->m_bDialogOpen))
        CountFrame(frame.size);
}

void WideAngleCameras::SetWideAngleFov(int nCam, const HostFrame& frame) {
    // This object may be released while the call waits, or while its dialog is up.
    const auto state = m_pDialogState;
    const HostCallLock::Scope lock(state->m_csLock);
    // Tested only once the lock is held, since the object may have gone during the wait. No member
    // may be used before this.
    if (state->released) return;
    const RgbImage image = PictureForDialog(nCam, frame);
    if (image.IsEmpty()) return;

    // RGB24 frames come as bitmaps do, whatever the flag says.
    const bool bottomUp = frame.format == PixelFormat::Rgb24 || frame.bottomUp;
    const Picture picture{image.View(), bottomUp ? RowOrder::BottomUp : RowOrder::TopDown};
    // The old value is kept and put back, so a dialog that opens over another does not mark the
    // outer one as closed when it ends.
    const bool shownOverAnother = state->m_bDialogOpen.exchange(true);
    Contain("the field-of-view dialog", [&] { RunDialog(nCam, picture, frame.format); });
    state->m_bDialogOpen = shownOverAnother;
}

void WideAngleCameras::SetFov(int nCam, int& fov) {
    fov = CapFov(fov);
    if (const auto camera = Select(nCam)) {
        // ApplyFov reads g_bFovApplyAll, so the saved choice is loaded first.
        camera->Settings().LoadApplyAll();
        ApplyFov(nCam, fov);
    }
}

void WideAngleCameras::GetFov(int nCam, int& fov) {
    Trace("Zorim__Return_WALD__Params@@@@");
    const HostIdentity host = m_host.identity.Get();
    // The answer comes from the settings, so it does not depend on the camera being open.
    fov = CapFov(FovSettings(CameraSettingsIni(host), nCam).ForHost());
    const auto camera = Select(nCam);
    if (camera && (host.StartsWith(kControlCentreHost) || host.StartsWith(kEdgeRecorderHost))) {
        camera->Recalibrate();
    }
}

void WideAngleCameras::StoreStill(int nCam, const FEWideFrame& frame) {
    const auto camera = Select(nCam);
    if (camera && frame.pSrc && IsValidImageSize({frame.nWidth, frame.nHeight})) {
        camera->StoreStill({frame.pSrc, frame.nWidth, frame.nHeight});
    }
}

// Null unless the camera is a wide-angle one. Its keys are always those of the host's latest names.
std::shared_ptr<WADE> WideAngleCameras::Select(int nCam) const {
    auto camera = m_cameras.Find(nCam).pWADE;
    if (camera) camera->Host().SetIdentity(m_host.identity.Get());
    return camera;
}

RgbImage WideAngleCameras::PictureForDialog(int nCam, const HostFrame& frame) const {
    // The host's own frame comes first, then the camera's last picture. Without either, a YUY2
    // call waits up to 1000 ms for a still, while an RGB24 call gives up at once.
    if (frame.pixels) return CopyAsRgb(frame);
    const auto camera = Select(nCam);
    if (!camera) return {};
    if (!camera->HasFrames()) {
        if (frame.format == PixelFormat::Rgb24) return {};
        camera->WaitForStill(kStillWaitMs);
    }
    return camera->LastPicture();
}

// No lock is held meanwhile: frames go on, and the camera may be closed.
void WideAngleCameras::RunDialog(int nCam, const Picture& picture, PixelFormat format) {
    const HostIdentity host = m_host.identity.Get();
    const FovSettings settings(CameraSettingsIni(host), nCam);
    if (format == PixelFormat::Yuy2) {
        Trace("Zorim_Wide_FOV_SetDlg_nCam=%d", nCam);
        settings.LoadApplyAll();
    }
    const bool offersApplyAll = !host.m_strHostName.empty() && !host.StartsWith(kControlCentreHost);
    const bool applyAll = offersApplyAll && g_bFovApplyAll;
    const auto dialog =
        std::make_shared<FovDialog>(picture, FovChoice{settings.InForce(applyAll), applyAll}, offersApplyAll);
    const auto state = m_pDialogState;
    // The list holds weak pointers, through which the destructor finds the open dialogs without
    // keeping them alive.
    state->dialogs.Edit()->push_back(dialog);
    const INT_PTR result = dialog->DoModal(GetActiveWindow());
    std::erase_if(*state->dialogs.Edit(), [&](const auto& weak) { return weak.lock() == dialog; });
    // The flag is read through the local state, because this object may have been released while
    // the dialog was up. Everything below uses members.
    if (result != IDOK || state->released) return;

    FovChoice choice = dialog->Choice();
    // Must precede ApplyFov, which decides by this flag whether other cameras follow.
    g_bFovApplyAll = choice.applyAll;
    settings.SaveFov(choice.fov);
    ApplyFov(nCam, choice.fov);

    // Hosts are built against an event that names no camera.
    if (CFishEyeCallBack* const callBack = m_host.m_pFishcallback; callBack && format == PixelFormat::Rgb24) {
        callBack->OnFishEyeEvent(0, FE_EVT_WIDE_FOV, sizeof choice.fov, &choice.fov);
    }
}

void WideAngleCameras::ApplyFov(int nCam, int fov) const {
    for (const tagFisheyeCam& camera : m_cameras.All()) {
        const auto wade = Select(camera.nCam);
        // The named camera gets the value in any case. With apply-all on and nCam 2, camera 5
        // follows only if it has frames.
        if (wade && (camera.nCam == nCam || (g_bFovApplyAll && wade->HasFrames()))) wade->SetFov(fov);
    }
}

void WideAngleCameras::CountFrame(Size size) {
    if (size.width > kLargeFrameWidth) ++m_nLargeFrames;
    if (const auto frames = m_fps.Tick()) {
        Trace("Fisheye FPS WALD= %d\n", *frames);
        // The exchange restarts the count, so each report covers the large frames since the one
        // before. A width of exactly 2000 is not counted.
        Trace("Fisheye FPS WALD_4Mup= %d\n", std::exchange(m_nLargeFrames, 0));
    }
}

}  // namespace orbilens
