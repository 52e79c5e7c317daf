/*
 * Carries out the host's numbered commands. SetInfo finds the command in a table, makes the checks
 * its entry asks for, and calls the handler with the camera number, a copy of the camera's record,
 * the value and the parameter pointer. That copy shares ownership of the viewer, which therefore
 * lives until the handler returns. Nothing here can check what pParam points to, so the host must
 * pass the type that the command's handler reads.
 */
#include "interface/command_dispatcher.h"

#include <algorithm>
#include <iterator>

#include "interface/camera_pairs.h"
#include "interface/host_ini_copy.h"
#include "interface/lens_records.h"
#include "interface/node_requests.h"
#include "interface/snapshots.h"
#include "interface/view_list.h"
#include "lenses/panomorph/imv1_dlg.h"
#include "support/host_call_lock.h"
#include "support/text.h"
#include "support/trace.h"
#include "viewer/fisheye_dlg.h"
#include "viewer/menu/host_menu.h"
#include "viewer/panes/node_background.h"

namespace orbilens {
namespace {

// Node requests are carried out one at a time over the process, each with what it tells the host: else the
// host could hear that a camera's last pane has gone after it has heard of the pane that came next.
HostCallLock g_csSetInfo;

}  // namespace

void CommandDispatcher::SetInfo(int nCam, int iCmd, int nValue, void* pParam) {
    // Handlers of Needed commands use the parameter without a null test. Those of Optional ones
    // test it, pass it on as it is, or leave it alone.
    enum class Param { Needed, Optional };
    // A command that concerns the whole host, or only reads a file, runs whatever number comes with it.
    enum class Number { OfCamera, Any };
    struct Entry {
        int iCmd;
        Param param;
        void (CommandDispatcher::*run)(const Command&);
        // The strict check is the default because several handlers index a camera slot, which
        // throws for a number out of range. An entry has to ask for Any.
        Number number = Number::OfCamera;
    };
    // A number that is not here has no effect.
    static constexpr Entry kCommands[] = {
        {FE_CMD_SET_FE_PARAMS, Param::Optional, &CommandDispatcher::SetFeParams},
        {FE_CMD_GET_FE_PARAMS, Param::Needed, &CommandDispatcher::GetFeParams, Number::Any},
        {FE_CMD_SET_VIEW_MODE, Param::Needed, &CommandDispatcher::SetViewMode},
        {FE_CMD_PAUSE, Param::Optional, &CommandDispatcher::Pause},
        {FE_CMD_SET_HOST_MENU, Param::Needed, &CommandDispatcher::SetHostMenu, Number::Any},
        {FE_CMD_SET_SHAREMEM_OUTPUT, Param::Optional, &CommandDispatcher::SetShareMemOutput},
        {FE_CMD_SET_WIDE_FOV, Param::Needed, &CommandDispatcher::SetWideFov},
        {FE_CMD_GET_WIDE_FOV, Param::Needed, &CommandDispatcher::GetWideFov, Number::Any},
        {FE_CMD_WIDE_FRAME_IN, Param::Needed, &CommandDispatcher::WideFrameIn},
        {FE_CMD_SET_APNAME_GUID, Param::Needed, &CommandDispatcher::SetHostNames, Number::Any},
        {FE_CMD_WRITE_TO_INI, Param::Optional, &CommandDispatcher::WriteToIni},
        {FE_CMD_NODE, Param::Optional, &CommandDispatcher::Node, Number::Any},
        {FE_CMD_SET_BACKGROUND_COLOR, Param::Optional, &CommandDispatcher::SetBackgroundColor, Number::Any},
        {FE_CMD_SET_PPTZ_GROUP, Param::Optional, &CommandDispatcher::SetPair},
        {FE_CMD_GET_FE_INFO, Param::Needed, &CommandDispatcher::GetFeInfo, Number::Any},
        {FE_CMD_COPY_HOST_INI, Param::Needed, &CommandDispatcher::CopyHostIni, Number::Any},
        {FE_CMD_GET_CURRENT_IMAGE, Param::Needed, &CommandDispatcher::GetImage},
        {FE_CMD_SET_WINDOWED, Param::Optional, &CommandDispatcher::SetWindowed, Number::Any},
        {FE_CMD_SET_CONNECTION_LOST, Param::Optional, &CommandDispatcher::SetConnectionLost},
    };

    Trace("Zorim__SetInfo_nCam=%d_iCmd=%d", nCam, iCmd);
    const Entry* const entry = std::ranges::find(kCommands, iCmd, &Entry::iCmd);
    // The end test comes first, since an unknown command has no entry to read.
    if (entry == std::end(kCommands) || (entry->param == Param::Needed && !pParam)) return;
    // A number that passes may still have no open camera. Find then gives an empty record, so
    // handlers must expect null viewers.
    if (entry->number == Number::OfCamera && !IsCameraNumber(nCam)) return;
    (this->*entry->run)({nCam, m_cameras.Find(nCam), nValue, pParam});
}

void CommandDispatcher::SetFeParams(const Command& command) {
    const Lock lock(m_cameras.m_csCams);
    if (const auto& viewer = command.camera.pFishEyeDlg; viewer && command.pParam) {
        // FollowPair sets the same field from the slot's stored record when a pair changes; here
        // it follows the new record at once.
        viewer->State().Edit()->m_nPptzMount = MountFromCode(command.Param<FEParams>().nMount);
    }
    // The slot is passed by reference, so the lock is held through this call. The viewer and the
    // parameters can each be null.
    SetLensParams(command.nCam, m_cameras.Slot(command.nCam, lock), command.camera.pFishEyeDlg.get(),
                  static_cast<const FEParams*>(command.pParam));
}

void CommandDispatcher::GetFeParams(const Command& command) {
    Trace("Zorim__Return_FEParams@@@@");
    // An open fisheye viewer answers for itself. Otherwise the answer is looked up by number and
    // host identity, and that number may be out of range.
    if (const auto& viewer = command.camera.pFishEyeDlg) {
        ReportLensParams(*viewer, command.Param<FEParams>());
    } else {
        ReportStoredLensParams(command.nCam, m_host.identity.Get(), command.Param<FEParams>());
    }
}

void CommandDispatcher::SetViewMode(const Command& command) {
    const int code = command.Param<int>();
    // A panomorph viewer takes the code as it came, without the conversion below.
    if (const auto& viewer = command.camera.pIMV1Dlg) return viewer->SetViewMode(code);
    const ViewMode mode = ViewModeFromFlags(code, ViewMode::Quad);
    // The switch happens only if the converted mode has the very number that was sent. A code that
    // was turned into another mode, such as the Quad fallback, is ignored.
    if (const auto& viewer = command.camera.pFishEyeDlg; viewer && code == static_cast<int>(mode)) {
        // Turned off before SwitchTo runs; SetHostMenu turns it on.
        viewer->Modes().SetUserSwitch(false);
        viewer->Modes().SwitchTo(mode);
    }
}

void CommandDispatcher::Pause(const Command& command) {
    Trace("Zorim__Pause___In");
    // For this host the command does nothing, neither pausing nor resuming.
    if (m_host.identity.Get().m_strHostName == kMainProgramHost) return;
    if (const auto& viewer = command.camera.pFishEyeDlg) viewer->Pause().SetPaused(command.nValue != 0);
    if (const auto& viewer = command.camera.pIMV1Dlg) {
        Trace("Zorim__IMV1_Pause");
        viewer->View().SetPaused(command.nValue != 0);
    }
}

void CommandDispatcher::SetHostMenu(const Command& command) {
    const auto& viewer = command.camera.pFishEyeDlg;
    // Stays empty without a fisheye viewer, so the menu code can tell that there is no current
    // mode.
    std::optional<ViewMode> fisheyeMode;
    if (viewer) {
        viewer->Modes().SetUserSwitch(true);
        fisheyeMode = viewer->State().Get().m_nModeCode;
    }
    g_bHostMenuMode = true;
    // These globals serve the whole process and are overwritten on each request, so a camera
    // without a fisheye viewer clears the one left by an earlier request.
    g_pMenuViewer = viewer ? viewer->Handle() : nullptr;
    const auto& imv1 = command.camera.pIMV1Dlg;
    g_nImv1ViewCode = imv1 ? ViewCodeOf(imv1->View().Settings().m_nViewType) : 0;
    AppendFisheyeMenus(command.Param<HMENU>(), command.nValue, fisheyeMode);
}

void CommandDispatcher::SetShareMemOutput(const Command& command) {
    if (const auto& viewer = command.camera.pFishEyeDlg) {
        // While this is set, CameraSessions::Close leaves the viewer open; CloseAll still closes
        // it.
        viewer->State().Edit()->m_bRemoteRenderer = command.nValue != 0;
        viewer->Refresh();
    }
}

void CommandDispatcher::SetHostNames(const Command& command) {
    const auto& names = command.Param<FEHostNames>();
    const HostIdentity identity{FromField(names.szFirst), FromField(names.szSecond)};
    // Tested before anything is stored, so a refused name leaves the identity, the menu mode and
    // the camera's link as they were.
    if (!IsSafeHostName(identity.m_strHostName)) return Trace("Zorim__SetInfo_HostName_Refused");

    *m_host.identity.Edit() = identity;
    // Any other name clears the flag, even if SetHostMenu had set it.
    g_bHostMenuMode = identity.m_strHostName == "Korvel";
    // Reaches just the camera that the command names; cameras opened later take the identity from
    // m_host.
    if (HostLink* const host = command.camera.Host()) host->SetIdentity(identity);
    if (command.camera.pFishEyeDlg) Trace("Zorim_Noding_Fish_SetAPNameGUID_m_pFishcallback");
    Trace("Zorim__SetInfo_cmd=12_out");
}

void CommandDispatcher::WriteToIni(const Command& command) {
    Trace("Zorim_WriteToIni_SetInfo_Fish_WriteToIni");
    // Without a parameter the target is 0.
    const int target = command.pParam ? command.Param<int>() : 0;
    if (const auto& viewer = command.camera.pFishEyeDlg) viewer->Settings().WriteToIni(target);
    if (const auto& viewer = command.camera.pIMV1Dlg) viewer->View().SaveSettings(target);
}

void CommandDispatcher::GetFeInfo(const Command& command) {
    // The command takes any number, so this relies on IsPaired to test the range before it reads a
    // slot.
    GetViewList(command.nCam, command.camera, IsPaired(m_cameras, command.nCam), m_host.identity.Get(),
                command.Param<FEViewList>());
}

void CommandDispatcher::CopyHostIni(const Command& command) {
    // The same structure as in SetHostNames, but here the names only go to the copying, and the
    // host's identity stays as it is.
    const auto& names = command.Param<FEHostNames>();
    CopyHostIniSections(FromField(names.szFirst), FromField(names.szSecond), command.nValue != 0);
}

void CommandDispatcher::GetImage(const Command& command) {
    GetCurrentImage(command.camera, command.Param<FEImageQuery>());
}

// Even a request that cannot be carried out has the frames of the next moments dropped.
void CommandDispatcher::Node(const Command& command) {
    const HostCallLock::Scope request(g_csSetInfo);
    Trace("Zorim__Noding\n");
    m_intake.StartSkipPhase();
    // SetInfo would have made these two checks before the call, and the skip phase would then not
    // have started. That is why the table asks for neither.
    if (!command.pParam || !IsCameraNumber(command.nCam)) return;
    RunNodeRequest(m_cameras, m_host, command.nCam, command.Param<FENodeRequest>());
}

void CommandDispatcher::SetBackgroundColor(const Command& command) {
    // One colour for the process, whichever camera number comes with it.
    g_nNodeBackColor = command.nValue;
}

void CommandDispatcher::SetPair(const Command& command) {
    // The value is the partner's number. The camera's own number has passed SetInfo's range check,
    // which the slot access inside depends on.
    SetPptzGroup(m_cameras, command.nCam, command.nValue);
}

void CommandDispatcher::SetWindowed(const Command& command) {
    // Takes effect at later calls: while it is false, opening a fisheye camera returns the
    // parent's handle instead of the viewer's.
    m_host.m_bWindowed = command.nValue != 0;
}

void CommandDispatcher::SetConnectionLost(const Command& command) {
    const bool lost = command.nValue != 0;
    // Held to the end, so that the slot and the viewer's state change together for other threads
    // that take this lock.
    const Lock lock(m_cameras.m_csCams);
    // Recorded even when the camera is not open, since slots exist for every camera number.
    m_cameras.Slot(command.nCam, lock).m_bConnLost = lost;
    if (const auto& viewer = command.camera.pFishEyeDlg) {
        viewer->State().Edit()->m_bConnectionLost = lost;
        viewer->Refresh();
        Trace("Zorim__nCam=%d_ConnectedLost=%d", command.nCam, command.nValue);
    }
}

}  // namespace orbilens
