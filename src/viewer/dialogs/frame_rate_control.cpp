/*
 * Runs the frame-rate dialog and carries the choice into the shared view state, the settings file
 * and the flags that tell other cameras to follow. OnFrameRateControl fills the dialog from the
 * current state and, once confirmed, applies the view options, the frame rate, the hardware path
 * and last the screen resolution. For a change of hardware path, MarkForNewPath flags the cameras
 * concerned, and frame intake sets them up anew.
 */
#include "viewer/dialogs/frame_rate_control.h"

#include <utility>

#include "render/gpu/fisheye_v2.h"
#include "render/memory_budget.h"
#include "support/trace.h"
#include "viewer/menu/host_menu.h"

namespace orbilens {

bool FrameRateControl::OnFrameRateControl() {
    FRC dialog(CurrentChoice());
    // RunModal also gives IDCANCEL when the camera was closed under the dialog, so nothing is
    // applied or saved then.
    if (m_window.RunModal(dialog) != IDOK) return false;

    if (g_bGpuReady) m_settings.WriteToIni();
    const CameraSettingsIni ini = m_host.Ini();
    ApplyViewOptions(dialog.Choice(), ini);
    ApplyFrameRate(dialog.Choice(), ini);
    // Without a ready card there is no path to choose, so the saved hardware settings stay as they
    // are.
    if (g_bGpuReady) ApplyHardware(dialog.Choice(), ini);

    // Last, because it calls the host.
    if (const int screenRes = dialog.Choice().m_nScreenRes; screenRes == 4 || screenRes == 16) {
        ini.Global().SetInt("Global_Screen_Resolution", screenRes);
        m_modes.SetScreenResolution(screenRes);
    }
    m_requests.m_bScreenResApplyAll = true;
    return true;
}

FrameRateChoice FrameRateControl::CurrentChoice() const {
    const ViewState view = m_state.Get();
    // Only a local rate above zero overrides the global one. ApplyFrameRate stores -1 for a camera
    // that follows the global rate, and the box for all cameras then starts out ticked.
    const bool ownRate = view.m_nLocalFps > 0;
    return {.m_nFps = ownRate ? view.m_nLocalFps : view.m_nGlobalFps,
            .m_bFpsApplyAllBox = !ownRate,
            .m_bWideView = view.m_bWall180,
            .m_nScreenRes = view.m_nScreenRes,
            .m_nLowRes = view.m_nShowSrcLowRes,
            .m_bHwAccel = view.m_bGpuPath,
            .m_bHwApplyAllBox = view.m_bGlobalHwSpeedUp,
            .m_bHideFps = g_bHostMenuMode || m_host.Identity().IsPlayback()};
}

void FrameRateControl::ApplyViewOptions(const FrameRateChoice& choice, const CameraSettingsIni& ini) {
    {
        // The inner block lets go of the state before the file is written and before Get asks for
        // it again.
        const auto view = m_state.Edit();
        view->m_bWall180 = choice.m_bWideView;
        view->m_nShowSrcLowRes = choice.m_nLowRes;
    }
    ini.Global().SetInt("Global_Wall_180_View", choice.m_bWideView);
    ini.Global().SetInt("Global_IsBestQuality", m_state.Get().m_bBestQuality);
    ini.Camera(m_host.Camera()).SetInt("ShowSrcflag_LowRes", choice.m_nLowRes);
    if (IsLowResForAll(choice.m_nLowRes)) m_requests.m_bLowResApplyAll = true;
}

void FrameRateControl::ApplyFrameRate(const FrameRateChoice& choice, const CameraSettingsIni& ini) {
    // With 15 chosen for all, the local rate becomes -1 and the global one 15. Chosen for this
    // camera alone, the local rate becomes 15 and the global one stays.
    const int localFps = choice.m_bFpsApplyAllBox ? -1 : choice.m_nFps;
    m_state.Edit()->m_nLocalFps = localFps;
    ini.Camera(m_host.Camera()).SetInt("Local_FPS", localFps);
    if (choice.m_bFpsApplyAllBox) {
        m_state.Edit()->m_nGlobalFps = choice.m_nFps;
        ini.Global().SetInt("Global_FPS", choice.m_nFps);
        m_requests.m_bFpsApplyAll = true;
    }
}

// Each marked camera changes its path with its next frame.
void FrameRateControl::ApplyHardware(const FrameRateChoice& choice, const CameraSettingsIni& ini) {
    const int nCam = m_host.Camera();
    const bool forAll = choice.m_bHwApplyAllBox;
    const ViewState view = m_state.Get();
    if (!forAll && !choice.m_bHwAccel &&
        IsMemoryOverBudget(view, view.SourceSize(), m_host.Identity().IsPlayback())) {
        // The processor's buffers would not fit, so the camera is drawn on the card at once, which needs
        // none; the file keeps the choice.
        m_state.Edit()->m_bGpuPath = true;
        g_bApplyAllCpu = false;
        // Set here without MarkForNewPath, so no camera is marked, yet a later choice of another
        // mode still counts as new.
        m_nHwMode = HwMode::OneOnGpu;
    } else {
        g_bApplyAllGpu = forAll;
        g_bApplyAllCpu = !choice.m_bHwAccel;
        MarkForNewPath(forAll ? (choice.m_bHwAccel ? HwMode::AllOnGpu : HwMode::AllOnCpu)
                              : (choice.m_bHwAccel ? HwMode::OneOnGpu : HwMode::OneOnCpu));
    }
    ini.Camera(nCam).SetInt("Local_HardWare_SpeedUp", choice.m_bHwAccel);
    ini.Global().SetInt("Global_HardWare_SpeedUp", forAll);
    ini.Global().SetInt("Global_IsD3DXCPUDeFE", g_bApplyAllCpu);
}

void FrameRateControl::MarkForNewPath(HwMode mode) {
    // Stores the new mode and compares the old one, so confirming the same choice again marks
    // nothing. While the mode is Unknown, whatever is chosen counts as new.
    if (std::exchange(m_nHwMode, mode) == mode) return;
    if (mode == HwMode::AllOnGpu || mode == HwMode::AllOnCpu) {
        for (auto& marked : g_bNeedReAllocMem) marked = true;
        Trace("Zorim__NeedReAllocatedMemApplyAll%s", mode == HwMode::AllOnGpu ? "GPU" : "CPU");
    } else {
        g_bNeedReAllocMem[m_host.Camera()] = true;
        Trace("Zorim__NeedReAllocatedMem");
    }
}

}  // namespace orbilens
