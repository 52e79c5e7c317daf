#include "viewer/tracking/object_tracking.h"

#include <algorithm>
#include <utility>

#include "render/cpu/cpu_layout.h"
#include "render/gpu/gpu_tracking.h"
#include "render/present/pane_table.h"
#include "support/trace.h"
#include "viewer/menu/host_menu.h"
#include "viewer/navigation/aiming.h"
#include "viewer/navigation/zoom.h"
#include "viewer/tracking/target_geometry.h"
#include "viewer/tracking/tracking_plugin.h"
#include "viewer/viewer_timers.h"

namespace orbilens {
namespace {

constexpr int kCameraWithoutPlugin = 99;
constexpr int kFirstAnonymousCamera = 96;

// Returns the zoom.
int LimitZoom(ViewState& view, bool onGpu) {
    int& zoom = onGpu ? view.m_GpuViews[kGpuPanoRu].zoom : view.Cpu(SubView::PanoRu).G_Img_scale;
    return zoom = std::min(zoom, onGpu ? kGpuMaxTrackingZoom : kCpuMaxTrackingZoom);
}

}  // namespace

ObjectTracking::ObjectTracking(const ui::Window& window, SharedViewState& state, ViewSettings& settings,
                               const HostLink& host, std::function<void()> requestRedraw)
    : m_window(window),
      m_state(state),
      m_settings(settings),
      m_host(host),
      m_requestRedraw(std::move(requestRedraw)) {}

void ObjectTracking::Start() {
    const int nCam = m_host.Camera();
    if (nCam == kCameraWithoutPlugin) {
        Trace("Zorim___9999999__nCam=%d", nCam);
    } else {
        TrackingPlugin::LoadTrackingPlugin(nCam);
    }
    if (g_bTrackerNotLoaded) return;

    const bool tracking = m_host.Ini().Camera(nCam).GetInt("Fish_ObjectTracking", 0) != 0;
    m_state.Edit()->m_bTracking = tracking;
    if (tracking || m_host.Identity().StartsWith(kControlCentreHost)) StartObjectTracking();
}

void ObjectTracking::Stop() {
    const auto plugin = TrackingPlugin::Get();
    const Lock lock(m_csTrack);
    m_bStopped = true;
    for (const int unit : std::exchange(m_units, {})) {
        if (plugin) plugin->ReleaseUnit(unit);
    }
}

void ObjectTracking::StartObjectTracking() {
    const auto plugin = TrackingPlugin::Get();
    if (!plugin) return;
    const Lock lock(m_csTrack);
    plugin->SetAppName(AppName());
    MakeUnit(*plugin, m_host.Camera());
    MakeUnit(*plugin, m_host.Camera() + kNodeUnitOffset);
    Trace("Zorim__Obj_NewProcessUnit");
}

void ObjectTracking::OnTracking() {
    ToggleTracking();
    MakeOrDeleteUnit();
}

void ObjectTracking::ToggleTracking() {
    if (g_bTrackerNotLoaded) return;
    {
        const Lock lock(m_csTrack);
        // The file has yet to hear of it.
        m_bScheduleInFile = true;
        m_dwScheduleReadTick = GetTickCount();
        // The next target may be anywhere.
        m_steering.m_bTrackLocked = false;

        const auto view = m_state.Edit();
        view->m_bOnSchedule = view->m_bTracking = !view->m_bTracking;
        view->m_drag.m_nActiveView = Quarter::UpperRight;
    }
    m_settings.WriteToIni();
    Trace("Zorim_WriteToIni_OnTrackingTracking");
    m_requestRedraw();
}

void ObjectTracking::MakeOrDeleteUnit() {
    const auto plugin = TrackingPlugin::Get();
    if (!plugin) return;
    const int unit = m_host.Camera();
    const Lock lock(m_csTrack);
    plugin->SetAppName(AppNameForCommand());
    if (m_state.Get().m_bTracking) {
        MakeUnit(*plugin, unit);
        Trace("Zorim__Obj_NewProcessUnit_3");
    } else {
        if (std::erase(m_units, unit) > 0) plugin->ReleaseUnit(unit);
        Trace("Zorim__Obj_DeleteProcessUnit_3");
    }
}

void ObjectTracking::OnTrackingSetup() {
    if (RunSetupDialog()) ApplyChangedSetup();
}

bool ObjectTracking::RunSetupDialog() {
    const auto plugin = TrackingPlugin::Get();
    if (!plugin || std::exchange(m_state.Edit()->m_bCpiStrip, true)) return false;

    g_pMenuViewer = m_window.Handle();
    plugin->SetAppName(AppNameForCommand());
    kTrackingSetupTimer.Start(m_window.Handle());
    const bool changed = plugin->OpenSetupDialog(m_host.Camera());
    kTrackingSetupTimer.Stop(m_window.Handle());
    g_pMenuViewer = nullptr;

    m_state.Edit()->m_bCpiStrip = false;
    m_requestRedraw();
    return changed;
}

void ObjectTracking::ApplyChangedSetup() {
    const auto plugin = TrackingPlugin::Get();
    if (!plugin) return;
    const Lock lock(m_csTrack);
    plugin->SetAppName(AppNameForCommand());
    MakeUnit(*plugin, m_host.Camera());
    Trace("Zorim__Obj_NewProcessUnit_2");
}

void ObjectTracking::OnSetupTimer() const {
    if (m_state.Get().m_bPause) m_requestRedraw();
}

// Without m_csTrack, for which the dialog's own thread may be waiting. The dialog is the camera's own,
// even while node panes track with a unit of theirs.
void ObjectTracking::ShowStripInSetup(ConstRgbView strip, const ViewState& view) {
    if (const auto plugin = TrackingPlugin::Get()) plugin->SetDialogImage(view.m_nCam, strip);
}

Rect ObjectTracking::TrackTargetInImage(ConstRgbView strip, const ViewState& view) {
    const auto plugin = TrackingPlugin::Get();
    const Lock lock(m_csTrack);
    // The user may have switched it off since the pass began.
    if (!plugin || !m_state.Get().IsTracking()) return {};

    // Tracking can also come on with the settings that a frame restores.
    const int unit = UnitFor(view);
    if (!HasUnit(unit)) {
        plugin->SetAppName(AppName());
        MakeUnit(*plugin, unit);
    }
    plugin->SetProcessImage(unit, strip, view.m_nMountType);
    FollowSchedule();

    const auto target = TargetInStrip(ReportedTarget(unit), strip.Extent());
    if (!target) return {};
    const Point inClient = MapPoint(target->centre, Rect::Of(strip.Extent()), StripInClient(view));
    if (SteerAt(inClient, view)) m_requestRedraw();
    return target->box;
}

bool ObjectTracking::OnMouse(const MouseEvent& event, const ViewState& view) {
    // A move in a pane is a distance, and no place in the strip.
    const bool aims =
        event.action == MouseAction::Press || (event.action == MouseAction::Move && !event.pane);
    if (!aims || !event.inStrip || !view.IsTracking() || view.m_drag.m_nActiveView != Quarter::UpperRight) {
        return false;
    }
    const auto plugin = TrackingPlugin::Get();
    const Size strip = view.IsOnGpu() ? kGpuStripSize : StripSize(view);
    const Rect shown = StripInClient(view);
    const int unit = UnitFor(view);

    const Lock lock(m_csTrack);
    if (!plugin || !HasUnit(unit) || strip.IsEmpty() || shown.IsEmpty()) return true;
    plugin->SelectSpecificTarget(unit, MapPoint(event.point, shown, Rect::Of(strip)), strip);
    m_steering.LockOnAgain();
    if (view.m_nMountType == Mount::Wall) Trace("Zorim__WallMSEDown_SetToTrack");
    return true;
}

void ObjectTracking::OnSettingsRead(const CameraSettingsIni&, int) {
    // No menu would offer to switch it off.
    if (g_bTrackerNotLoaded) m_state.Edit()->m_bTracking = false;
}

// The graphics card's pictures in node panes have a unit of their own.
int ObjectTracking::UnitFor(const ViewState& view) const {
    const bool inPanes = view.IsOnGpu() && DrawsIntoPanes(view.m_nCam, m_window.Handle()) &&
                         g_pNodePanes.Has(view.m_nCam, kWholePictureGroup);
    return view.m_nCam + (inPanes ? kNodeUnitOffset : 0);
}

std::string ObjectTracking::AppName() const {
    const HostIdentity host = m_host.Identity();
    return host.IsPlayback() ? std::string() : host.m_strHostName;
}

std::string ObjectTracking::AppNameForCommand() const {
    return m_host.Camera() >= kFirstAnonymousCamera ? std::string() : AppName();
}

bool ObjectTracking::HasUnit(int unit) const {
    return std::ranges::find(m_units, unit) != m_units.end();
}

void ObjectTracking::MakeUnit(TrackingPlugin& plugin, int unit) {
    if (m_bStopped) return;
    if (HasUnit(unit)) return plugin.RenewUnit(unit);
    m_units.push_back(unit);
    plugin.ClaimUnit(unit);
}

// On the processor, whoever keeps the schedule may also say in the settings file that its time is over.
void ObjectTracking::FollowSchedule() {
    constexpr DWORD kRereadMs = 1000;
    const bool onGpu = m_state.Get().IsOnGpu();
    if (!onGpu && GetTickCount() - m_dwScheduleReadTick >= kRereadMs) {
        m_bScheduleInFile = m_host.Ini().Camera(m_host.Camera()).GetInt("Fish_IsOnSchedule", -1) != 0;
        m_dwScheduleReadTick = GetTickCount();
    }
    const bool onSchedule = IsPluginOnSchedule() && (onGpu || m_bScheduleInFile);
    m_state.Edit()->m_bOnSchedule = onSchedule;
}

// Returns whether the view wants another pass at once.
bool ObjectTracking::SteerAt(Point target, const ViewState& view) {
    const bool onGpu = view.IsOnGpu(), wall = view.m_nMountType == Mount::Wall;
    const auto shared = m_state.Edit();
    const SteeringStep step =
        Steer(m_steering, {.target = target,
                           .zoom = LimitZoom(*shared, onGpu),
                           .scaleX = view.ScaleX(),
                           .scaleY = view.ScaleY(),
                           .fps = view.m_nLocalFps >= 0 ? view.m_nLocalFps : view.m_nGlobalFps,
                           .wallVariant = wall && !onGpu,
                           .ringWidth = wall ? 0 : view.m_nClientW});
    if (step.aim) AimViewAtTarget(*shared, SubView::PanoRu, *step.aim);
    return step.redraw;
}

}  // namespace orbilens
