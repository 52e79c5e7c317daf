#pragma once

#include <functional>
#include <string>
#include <vector>

#include "render/strip_watcher.h"
#include "render/view_state.h"
#include "support/lock.h"
#include "ui/window.h"
#include "viewer/host_link.h"
#include "viewer/navigation/mouse_handler.h"
#include "viewer/tracking/steering.h"
#include "viewer/view_settings.h"

namespace orbilens {

class TrackingPlugin;

// Has the right-hand view of a viewer's 360 mode follow what the tracking plug-in finds in the strip.
// Without the plug-in, tracking stays off and every operation does nothing.
class ObjectTracking final : public StripWatcher, public MouseHandler, public SettingsClient {
public:
    ObjectTracking(const ui::Window& window, SharedViewState& state, ViewSettings& settings,
                   const HostLink& host, std::function<void()> requestRedraw);

    // With the viewer: loads the plug-in, and starts the units if the camera was left tracking.
    void Start();
    // Deletes the viewer's units for good. The draw threads have ended.
    void Stop();

    // Makes the units, or has them start afresh. May be called on any thread.
    void StartObjectTracking();

    // The two menu commands, for the window's thread. The halves of each can run in different processes:
    // the first where the user is, the second where the strips are rendered.
    void OnTracking();
    void ToggleTracking();
    void MakeOrDeleteUnit();

    void OnTrackingSetup();
    bool RunSetupDialog();  // returns whether the settings have changed
    void ApplyChangedSetup();

    // Keeps a paused picture's strips coming for the set-up dialog.
    void OnSetupTimer() const;

private:
    void ShowStripInSetup(ConstRgbView strip, const ViewState& view) override;
    Rect TrackTargetInImage(ConstRgbView strip, const ViewState& view) override;
    bool OnMouse(const MouseEvent& event, const ViewState& view) override;
    void OnSettingsRead(const CameraSettingsIni& ini, int nCam) override;

    int UnitFor(const ViewState& view) const;
    std::string AppName() const;
    std::string AppNameForCommand() const;

    // The caller of these holds m_csTrack.
    bool HasUnit(int unit) const;
    void MakeUnit(TrackingPlugin& plugin, int unit);
    void FollowSchedule();
    bool SteerAt(Point target, const ViewState& view);

    const ui::Window& m_window;
    SharedViewState& m_state;
    ViewSettings& m_settings;
    const HostLink& m_host;
    const std::function<void()> m_requestRedraw;

    CriticalSection m_csTrack{LockRank::Track};  // guards the rest, and is held while a unit works
    std::vector<int> m_units;                    // that this viewer has claimed
    bool m_bStopped = false;
    Steering m_steering;
    bool m_bScheduleInFile = true;
    DWORD m_dwScheduleReadTick = 0;
};

}  // namespace orbilens
