/*
 * Takes a viewer from its first usable frame to allocated buffers, and back again when a relayout
 * is due. TakeFirstFrame describes the source, settles the main stream, stores the frame, restores
 * the saved settings and then finds memory, either in this process or through a partner. Relayout
 * saves the settings and releases the input frames, which makes IsRelayoutDue answer false until
 * frames are prepared again. The steps share the viewer's state and the camera slot, and later
 * ones read what earlier ones wrote there, so their order matters.
 */
#include "interface/viewer_setup.h"

#include "interface/lens_records.h"
#include "interface/settings_install.h"
#include "render/gpu/fisheye_v2.h"
#include "render/memory_budget.h"
#include "support/trace.h"
#include "viewer/fisheye_dlg.h"

namespace orbilens {
namespace {

// A narrower stream is taken for a preview of the real one.
constexpr int kSmallestMainStreamWidth = 1200;

Size DesktopSize() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

// Compares the frame and the desktop with what the last set-up recorded. With a main stream of
// 1280 x 960, a frame of 1280 x 1024 makes a relayout due, but one of 1024 x 1200 does not, since
// height counts only at equal width. A desktop counts only when it has shrunk.
bool ViewerSetup::IsRelayoutDue(const HostFrame& frame) const {
    if (!m_viewer.Frames().IsPrepared()) return false;
    const Size main = m_slot.m_MainStream.size;
    const Size desktop = DesktopSize();
    const ViewState view = m_viewer.State().Get();
    return view.m_bRelayoutWanted || frame.size.width > main.width ||
           (frame.size.width == main.width && frame.size.height > main.height) ||
           (frame.format == PixelFormat::Rgb24) != view.m_bRgbInput ||
           desktop.width < m_slot.m_desktopAtSetUp.width || desktop.height < m_slot.m_desktopAtSetUp.height ||
           g_bNeedReAllocMem[m_viewer.Host().Camera()];
}

void ViewerSetup::Relayout() {
    Trace("Zorim_ReLoad_SetVoxSize_ChangeSize");
    m_viewer.State().Edit()->m_bRelayoutWanted = false;
    // Still under the old size, to which the lens circle belongs.
    m_viewer.Settings().WriteToIni();
    Trace("Zorim_WriteToIni_VideoInput_1");
    m_viewer.Frames().Release();
    Trace("Zorim_memcpy_NULL");
    // The exchange runs before g_bGpuReady is tested, so the camera's request is used up even if
    // the graphics card is not ready. Otherwise IsRelayoutDue would keep answering true for it.
    if (g_bNeedReAllocMem[m_viewer.Host().Camera()].exchange(false) && g_bGpuReady) FollowHardwareChoice();
}

// The choice goes into the settings file, from which the next set-up reads the viewer's path.
void ViewerSetup::FollowHardwareChoice() {
    bool gpuPath = !g_bApplyAllCpu;
    if (gpuPath) {
        m_viewer.ReleaseCpuBuffersSoon();
    } else {
        // A camera that would not fit on the processor stays on the graphics card.
        m_viewer.State().Edit()->m_bGpuPath = false;
        gpuPath = IsOverBudget();
        // One camera that does not fit withdraws the processor choice for all, as the flag is
        // global.
        if (gpuPath) g_bApplyAllCpu = false;
    }
    const CameraSettingsIni ini = m_viewer.Host().Ini();
    ini.Camera(m_viewer.Host().Camera()).SetInt("Local_HardWare_SpeedUp", gpuPath);
    ini.Global().SetInt("Global_HardWare_SpeedUp", g_bApplyAllGpu);
}

void ViewerSetup::TakeFirstFrame(const HostFrame& frame) {
    // A camera whose partners keep dying waits before it starts another, with its last picture.
    const bool forPartner = frame.format == PixelFormat::Yuy2 && m_viewer.State().Get().m_bOverBudget;
    // Returns before anything is changed, so the viewer's state and main stream stay as they were.
    if (forPartner && !m_viewer.Partner().MayStartAnother()) return;
    if (frame.format == PixelFormat::Rgb24) Trace("FE__RGB");
    // Runs before the frame is accepted, so m_bSetUp is cleared and the source size is updated
    // even for a frame that AdoptAsMainStream then refuses.
    DescribeSource(frame);
    if (!AdoptAsMainStream(frame)) return;

    // Store is tried only after Prepare has succeeded. If either fails, the release makes sure
    // that no half-prepared frames remain.
    if (!m_viewer.Frames().Prepare(frame.size, frame.format) || !m_viewer.Frames().Store(frame)) {
        m_viewer.Frames().Release();
        Trace("Zorim_CreateMemFail\n");
        // An RGB24 camera tries again with its next frame.
        if (frame.format == PixelFormat::Rgb24) return;
        m_viewer.State().Edit()->m_bInputError = true;
        return m_viewer.ShowOutOfMemory();
    }
    RestoreSettings();
    AllocateBuffers(frame);
    // IsRelayoutDue measures later desktop sizes against this one.
    m_slot.m_desktopAtSetUp = DesktopSize();
    if (frame.format == PixelFormat::Rgb24) m_slot.m_dwLastFrameTick = GetTickCount();
    m_viewer.Partner().HandOver(frame);
    m_viewer.Service().ApplyRequests();
    m_viewer.RequestRedraw();
}

void ViewerSetup::DescribeSource(const HostFrame& frame) {
    const bool playbackHost = m_viewer.Host().Identity().IsPlayback();
    const auto view = m_viewer.State().Edit();
    view->m_bSetUp = false;
    view->m_bPlaybackHost = playbackHost;
    view->m_nSrcW = frame.size.width;
    view->m_nSrcH = frame.size.height;
    view->m_bRgbInput = frame.format == PixelFormat::Rgb24;
    // The scales are relative to 1280 x 1024: a frame of 2560 x 2048 gives 2.0 for both.
    view->m_fSrcScaleX = static_cast<float>(frame.size.width) / 1280;
    view->m_fSrcScaleY = static_cast<float>(frame.size.height) / 1024;
    view->m_bLens170 = frame.size.width > 2048;
    if (!view->m_bRgbInput) m_viewer.Host().RequestWindowSize(WantedWindowSize(*view));
}

bool ViewerSetup::AdoptAsMainStream(const HostFrame& frame) {
    MainStream& main = m_slot.m_MainStream;
    const bool known = main.size.width > 0;
    const bool rgb = frame.format == PixelFormat::Rgb24;
    // The first main stream needs a width of at least 1200, and a later one at least the width of
    // the current one. After 1920, a frame 1280 wide is refused, while one 1920 wide is taken
    // again, even with less height.
    if (frame.size.width < (known ? main.size.width : kSmallestMainStreamWidth)) {
        // An RGB24 frame that is narrower than the known stream is dropped without asking the host
        // for another size.
        if (rgb && known) return false;
        m_viewer.Host().RequestVideoSize(kFullSizeStream);
        Trace("Zorim__VideoInput_NULL__SetVoxSize_m_MainStream_%s", rgb || known ? "RGB" : "YUV");
        return false;
    }
    if (frame.size.width == main.size.width) Trace("Zorim__VideoInput_NULL__SetVoxSize_m_MainStream\n");
    main.size = frame.size;
    m_viewer.State().Edit()->m_nMainStreamW = frame.size.width;

    if (rgb) {
        const ViewState view = m_viewer.State().Get();
        const bool halfHeight = view.m_nPptzMode == PptzMode::Panorama360;
        m_viewer.Host().RequestWindowSize({ViewState::kRefW, halfHeight ? view.RefH() / 2 : view.RefH()});
    }
    return true;
}

void ViewerSetup::RestoreSettings() {
    const int nCam = m_viewer.Host().Camera();
    const CameraSettingsIni ini = m_viewer.Host().Ini();
    const int globalFps = ini.Global().GetInt("Global_FPS", 30);
    // -1 stands for a camera without a rate of its own.
    const int localFps = ini.GetCameraInt(nCam, "Local_FPS", -1);
    const int lowRes = m_viewer.Partner().SettleLowRes(ini.GetCameraInt(nCam, "ShowSrcflag_LowRes", 0));
    {
        // The block ends the edit before the steps below, which work on the viewer themselves.
        const auto view = m_viewer.State().Edit();
        view->m_nGlobalFps = globalFps;
        view->m_nLocalFps = localFps;
        view->m_nShowSrcLowRes = lowRes;
    }

    MainStream& main = m_slot.m_MainStream;
    Trace("Zorim__VideoInput_NULL_nCam=%d_MainStream.nW=%d_nWidth=%d", nCam, main.size.width,
          main.size.width);
    ApplyStoredLensParams(m_slot, m_viewer, main.size);
    // The circle is worked out from m_feParamsCam and the new main size, then handed to ReadToIni,
    // whose result is the one kept. Both need main.size as AdoptAsMainStream has set it.
    main.circle =
        m_viewer.Settings().ReadToIni(main.size, RestoreLensCircle(m_slot.m_feParamsCam, main.size));
    Trace("Zorim__VideoInput_NULL_SetVoxSize_ReLoad_u=%d_Lr=%d\n", main.circle.u, main.circle.Lr);
}

void ViewerSetup::AllocateBuffers(const HostFrame& frame) {
    // A YUY2 camera's budget was judged when it was opened. An RGB24 camera's is judged now.
    const bool overBudget =
        frame.format == PixelFormat::Rgb24 ? IsOverBudget() : m_viewer.State().Get().m_bOverBudget;
    // Over budget, no allocation is even tried.
    const bool allocated = !overBudget && m_viewer.Renderer().AllocWorkBuffers();
    const bool wantsPartner =
        !allocated && frame.format == PixelFormat::Yuy2 && m_viewer.Partner().CanBeServed();
    const bool served = wantsPartner && TurnToPartner(frame);
    // Also reached when the viewer got its own buffers, so a partner from an earlier set-up is not
    // left running.
    if (!served) m_viewer.Partner().EndPartner();
    {
        const auto view = m_viewer.State().Edit();
        view->m_bMemAllocFailed = !allocated && !served;
        if (wantsPartner && !served) view->m_bInputError = true;
        view->m_bSetUp = true;
    }
    if (allocated) {
        Trace("Zorim__VideoInput_NULL__SetVoxSize_m_MainStream_MemoryAllocated\n");
    } else if (!wantsPartner) {
        // Only for a viewer that could not turn to a partner; when one was wanted, TurnToPartner
        // has already dealt with its own failures.
        m_viewer.ShowOutOfMemory();
    }
}

bool ViewerSetup::TurnToPartner(const HostFrame& frame) {
    // The viewer's own processor buffers are given up before the partner starts, as the partner
    // takes over the work.
    m_viewer.Renderer().ReleaseCpuBuffers();
    // The partner finds the block through the settings, which another host may have written since.
    InstallSettingsFiles(m_viewer.Host().Identity());
    if (!m_viewer.Partner().StartPartner()) return false;
    if (m_viewer.Partner().Serve(frame.size)) return true;
    m_viewer.ShowOutOfMemory();
    Trace("Zorim_SM__CreateMemFail\n");
    return false;
}

bool ViewerSetup::IsOverBudget() const {
    const ViewState view = m_viewer.State().Get();
    return IsMemoryOverBudget(view, view.SourceSize(), m_viewer.Host().Identity().IsPlayback());
}

}  // namespace orbilens
