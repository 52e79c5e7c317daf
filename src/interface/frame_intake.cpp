/*
 * Takes each pushed frame from the host's call to the viewer that shows it. VideoInput first
 * offers the frame to RelayFrame, then takes the process-wide input lock, lets Admit turn the
 * frame away, and hands it to whichever viewers the camera has. A fisheye frame is shown whole if
 * it is small, sets the viewer up if nothing is prepared yet, and otherwise takes the steady path,
 * which paces and stores it. Locks nest in one order: g_csVideoInput first, m_csCams inside it.
 */
#include "interface/frame_intake.h"

#include <utility>

#include "interface/apply_all.h"
#include "interface/camera_pairs.h"
#include "interface/frame_pacing.h"
#include "interface/viewer_setup.h"
#include "lenses/panomorph/imv1_dlg.h"
#include "support/trace.h"
#include "viewer/fisheye_dlg.h"

namespace orbilens {

CriticalSection g_csVideoInput{LockRank::VideoInput};

namespace {

constexpr int kSkipPhaseFrames = 16;
constexpr Size kSmallestFrame{11, 10};

// Over all cameras of the process. Guarded by g_csVideoInput.
int g_nSkipFrameCount = 0;

// Whether a frame that arrives now keeps to the camera's rate; if so, it counts as accepted.
bool Pace(SharedViewState& state, CameraSlot& slot, PixelFormat format) {
    const ViewState view = state.Get();
    // A local rate of 0 is raised to 1 at the cost of this frame, so the code below does not run
    // with a stored 0.
    if (view.m_nLocalFps == 0) {
        Trace("Zorim__fps_Ctrl==0\n");
        state.Edit()->m_nLocalFps = 1;
        return false;
    }
    const DWORD now = GetTickCount();
    const int margin = FrameMarginMs(format, view.FramesPerSecond(), view.m_bRemoteRenderer);
    // The unsigned subtraction stays right when GetTickCount wraps. Widening the result keeps the
    // comparison signed, which matters because the margin can be negative: YUY2 at 30 fps on a
    // local renderer gives 33 - 38 = -5, so each frame passes, while a DWORD comparison would turn
    // -5 into a huge number and refuse them. Rgb24 at 25 fps gives 40 - 20 = 20 ms.
    if (int64_t{now - slot.m_dwLastFrameTick} < margin) return false;
    slot.m_dwLastFrameTick = now;
    return true;
}

// The camera may switch between its main stream and smaller ones at any frame.
void FollowFrameSize(ViewState& view, MainStream& main, Size frame) {
    view.m_nSrcW = frame.width;
    view.m_nSrcH = frame.height;
    // A pending copy becomes the main stream's circle, together with the size it was set at,
    // before the circle is fitted to this frame. Clearing the flag makes that happen once.
    if (view.m_bStoredCircleDirty) {
        main = {view.m_StoredCircleCopy, {view.m_nLastSettingW, view.m_nLastSettingH}};
        view.m_bStoredCircleDirty = false;
    }
    SetMainStreamCircle(view, main.circle, main.size);
}

// The node panes erase themselves while there is nothing to show.
void SetEmptyFrame(CFishEyeDlg& viewer, bool empty) {
    // Fisheye frames come through here again and again, so only a change of the flag causes a
    // refresh.
    const bool before = std::exchange(viewer.State().Edit()->m_bEmptyFrame, empty);
    if (before != empty) viewer.Refresh();
}

}  // namespace

void FrameIntake::VideoInput(int nCam, const HostFrame& frame) {
    // Stands before the lock, so a relayed frame waits for no other camera's and does not count in
    // Admit.
    if (RelayFrame(m_cameras, nCam, frame)) return;
    const Lock input(g_csVideoInput);
    if (!Admit(nCam)) return;

    const tagFisheyeCam camera = m_cameras.Find(nCam);
    if (IsSmallFrame(frame.size) && camera.nType != FE_CAM_FISHEYE_SMALL && !HostShowsEveryFrame()) {
        return Trace("Zorim__FEReturn__<60p");
    }
    if (camera.pIMV1Dlg) TakePanomorphFrame(*camera.pIMV1Dlg, frame);
    if (camera.pFishEyeDlg) TakeFisheyeFrame(*camera.pFishEyeDlg, frame);
}

void FrameIntake::EmptyFrame(int nCam) {
    const Lock input(g_csVideoInput);
    if (!HostShowsEveryFrame() || !Admit(nCam)) return;
    if (const auto viewer = m_cameras.Find(nCam).pFishEyeDlg) {
        SetEmptyFrame(*viewer, true);
        Trace("Zorim__m_IsEraseBK");
    }
}

bool FrameIntake::Admit(int nCam) {
    // The count is shared by all cameras, so frames of one camera also shorten the phase for the
    // others. Counting from 0, the 16th call ends the phase and may itself pass, which leaves 15
    // to be dropped.
    if (m_bSkipPhase && ++g_nSkipFrameCount >= kSkipPhaseFrames) {
        g_nSkipFrameCount = 0;
        m_bSkipPhase = false;
    }
    const Lock cameras(m_cameras.m_csCams);
    return !m_cameras.Slot(nCam, cameras).m_bConnLost && (!m_bSkipPhase || HostShowsEveryFrame());
}

void FrameIntake::TakePanomorphFrame(IMV1Dlg& viewer, const HostFrame& frame) {
    viewer.Host().RequestVideoSize(kFullSizeStream);
    viewer.InputFrame(frame);
    CarryOutRequests(viewer, m_cameras);
}

void FrameIntake::TakeFisheyeFrame(CFishEyeDlg& viewer, const HostFrame& frame) {
    if (frame.size.width < kSmallestFrame.width || frame.size.height < kSmallestFrame.height ||
        !viewer.Handle() || viewer.State().Get().m_bInputError) {
        return;
    }
    SetEmptyFrame(viewer, false);

    if (IsSmallFrame(frame.size)) {
        // Shown whole, which needs no set-up.
        if (viewer.Frames().Store(frame)) viewer.RequestRedraw();
        return;
    }

    // Held until the frame is done, because slot refers into the camera list and its main stream
    // is changed below.
    const Lock cameras(m_cameras.m_csCams);
    CameraSlot& slot = m_cameras.Slot(viewer.Host().Camera(), cameras);
    ViewerSetup setup(viewer, slot);
    if (setup.IsRelayoutDue(frame)) setup.Relayout();
    if (viewer.Frames().IsPrepared()) {
        TakeSteadyFrame(viewer, slot, frame);
    } else {
        setup.TakeFirstFrame(frame);
    }
}

void FrameIntake::TakeSteadyFrame(CFishEyeDlg& viewer, CameraSlot& slot, const HostFrame& frame) {
    MainStream& main = slot.m_MainStream;
    if (const LensCircle circle = viewer.State().Get().m_LensCircle;
        circle.u < 1 || circle.v < 1 || circle.Lr < 1) {
        main.circle = viewer.Settings().ReadToIni(main.size);
        Trace("Zorim__VideoInput_ReadToIni_3");
    }
    // Comes before Pace, so that a frame that is then dropped still gets waiting requests carried
    // out.
    CarryOutRequests(viewer, m_cameras);
    if (!Pace(viewer.State(), slot, frame.format)) return;

    // The temporary from Edit() lives until the end of this statement: size and circle change in
    // one edit, which is over before ApplyRequests runs.
    FollowFrameSize(*viewer.State().Edit(), main, frame.size);
    viewer.Service().ApplyRequests();
    if (!viewer.Frames().Store(frame)) return Trace("Zorim_CopyData_Fail");
    viewer.Partner().HandOver(frame);
    // A partner's pictures ask for their own pass.
    const ViewState view = viewer.State().Get();
    if (!view.m_bServedByPartner || view.ShowsLowResSource() || view.bPPTZGroup) viewer.RequestRedraw();
}

}  // namespace orbilens
