#pragma once

#include <atomic>
#include <vector>

#include "render/input_frames.h"
#include "render/view_renderer.h"
#include "render/view_state.h"
#include "support/handles.h"
#include "viewer/camera_window.h"
#include "viewer/dialogs/frame_rate_control.h"
#include "viewer/host_link.h"
#include "viewer/lens_calibration.h"
#include "viewer/menu/context_menu.h"
#include "viewer/navigation/auto_pan.h"
#include "viewer/navigation/navigator.h"
#include "viewer/panes/drag_box.h"
#include "viewer/panes/pip_settings.h"
#include "viewer/panes/viewer_panes.h"
#include "viewer/partner/partner_link.h"
#include "viewer/partner/partner_service.h"
#include "viewer/pptz/pptz_link.h"
#include "viewer/shared_options.h"
#include "viewer/tool_buttons.h"
#include "viewer/tour/guard_tour.h"
#include "viewer/tracking/object_tracking.h"
#include "viewer/view_modes.h"
#include "viewer/view_settings.h"

namespace orbilens {

// The window of one fisheye camera. It owns the parts that do the work, and routes messages to them.
//
// Its public operations may be called on any thread, also after Close: whoever still holds the viewer
// then finds all its parts in place, and none of them doing anything.
class CFishEyeDlg final : public CameraWindow, private SettingsClient {
public:
    // The partner's viewer draws for a viewer of the host, in the partner process.
    enum class Side { Host, Partner };
    CFishEyeDlg(int nCam, const HostIdentity& host, Side side = Side::Host);

    // Saves the view, ends the threads, frees the buffers and destroys the window.
    void Close();

    SharedViewState& State() { return m_state; }
    InputFrames& Frames() { return m_frames; }
    HostLink& Host() { return m_host; }
    ViewRenderer& Renderer() { return m_renderer; }
    ViewSettings& Settings() { return m_settings; }
    ObjectTracking& Tracking() { return m_tracking; }
    ViewModes& Modes() { return m_modes; }
    GuardTour& Tour() { return m_tour; }
    PauseControl& Pause() { return m_pause; }
    PptzLink& Link() { return m_link; }
    ViewerPanes& Panes() { return m_panes; }
    PartnerLink& Partner() { return m_partner; }
    PartnerService& Service() { return m_service; }
    ApplyAllRequests& Requests() { return m_requests; }

    void RequestRedraw() { m_renderer.RequestRedraw(); }

    // Has the partner, the picture and the child windows follow the view state. Not on a draw thread.
    void Refresh();

    // Tells the user that the camera does not fit into memory, once in the viewer's life.
    void ShowOutOfMemory();

    // Frees the processor's buffers in a few seconds, if the viewer is still on the graphics card then.
    void ReleaseCpuBuffersSoon();

private:
    LRESULT WindowProc(const ui::Message& message) override;
    void OnCreate() override;
    bool OnInitDialog() override;
    void OnDestroy();
    void OnSize(Size client);
    void OnPaint();
    void OnEraseBkgnd(HDC dc);
    void OnTimer(UINT_PTR id);
    void OnAutoPanTimer();
    void OnDeviceRecoveryTimer();
    void OnReleaseCpuBuffersTimer();
    void OnPauseChanged(bool paused);
    void OnPausedDragTimer();
    void OnRemoteTimer();
    void ApplyStoredModes();

    // In viewer_commands.cpp. RunCommand returns whether the viewer takes that id from that source.
    enum CommandSource { kPopup = 1, kWindow = 2 };
    bool RunCommand(int id, CommandSource source);
    bool OnCommand(int id, int code) override;
    void OnRButtonDown();
    void OnResolution(int screenRes);
    void OnCameraPos(Mount mount);
    void SavePptzCalibration();
    void OnDisablePip();
    void OnTracking();
    void OnTrackingSetup();
    void OnAlignment();

    void OnSettingsRead(const CameraSettingsIni& ini, int nCam) override;
    void OnModeSwitched();
    void EraseWindow();
    void FollowPath(const ViewState& view);
    void UpdateChildWindows();
    void RepaintChildWindows();
    void ShutDown();

    const Side m_side;
    SharedViewState m_state;
    InputFrames m_frames;
    HostLink m_host;
    ViewSettings m_settings{m_state, m_frames, m_host};
    ObjectTracking m_tracking{*this, m_state, m_settings, m_host, [this] { RequestRedraw(); }};
    ViewRenderer m_renderer{*this,
                            m_state,
                            m_frames,
                            m_tracking,
                            {.outOfMemory = [this] { ShowOutOfMemory(); },
                             .childWindowsDrawnOver = [this] { RepaintChildWindows(); }}};
    ViewModes m_modes{m_state, m_settings, m_host, [this] { OnModeSwitched(); }};
    GuardTour m_tour{*this, m_state, m_host, [this] { Refresh(); },
                     [this] { m_partner.SaveViews(m_host.Camera()); }};
    PptzLink m_link{*this, m_state, m_host, [this] { Refresh(); }};
    ViewerPanes m_panes{*this,  m_state,   m_host,
                        m_link, m_partner, {[this] { RequestRedraw(); }, [this] { Refresh(); }}};
    DragBox m_dragBox{m_state, m_link, m_partner, [this] { RequestRedraw(); }};
    PipSettings m_pipSettings{
        m_state, [this](const CameraSettingsIni& ini, int nCam) { return m_tour.ListedMarkers(ini, nCam); }};
    ApplyAllRequests m_requests;
    FrameRateControl m_frameRate{*this, m_state, m_host, m_settings, m_modes, m_requests};
    ToolButtons m_buttons;
    Navigator m_navigator{*this, m_state, m_host, [this] { RequestRedraw(); }};
    ContextMenu m_menu{*this, m_host};
    GpuAutoPan m_autoPan;
    PauseControl m_pause{m_state, m_host, [this](bool paused) { OnPauseChanged(paused); }};
    LensCalibration m_calibration{m_state, m_host, m_settings};
    PartnerLink m_partner{*this, m_state, m_host, m_tracking, [this] { RequestRedraw(); }};
    PartnerService m_service{{*this, m_state, m_host, m_settings, m_modes, m_tracking, m_renderer}};

    const std::vector<UniqueHandle> m_events;
    std::atomic<bool> m_bShutDown = false;
    std::atomic<bool> m_bOutOfMemoryShown = false;
    int m_nTimerTicks = 0;
    unsigned m_nGpuDevicesSeen = 0;
    bool m_bWasOnGpu = false;
};

}  // namespace orbilens
