#pragma once

#include <atomic>

#include "lenses/panomorph/panomorph_mouse.h"
#include "lenses/panomorph/panomorph_presenter.h"
#include "lenses/panomorph/panomorph_view.h"
#include "viewer/camera_window.h"
#include "viewer/host_link.h"
#include "viewer/menu/context_menu.h"
#include "viewer/shared_options.h"

namespace orbilens {

// The window of one panomorph camera. It owns the parts that do the work, and routes messages to them.
// It has no thread of its own: frames are stored by the host's thread, and a timer draws them.
//
// Its public operations may be called on any thread, also after Close.
class IMV1Dlg final : public CameraWindow {
public:
    IMV1Dlg(int nCam, const HostIdentity& host);

    // Saves the view, frees the buffers and destroys the window.
    void Close();

    HostLink& Host() { return m_host; }
    PanomorphView& View() { return m_view; }
    ApplyAllRequests& Requests() { return m_requests; }

    void InputFrame(const HostFrame& frame);

    // The host's own choice of an FE_VIEW_IMV1_* view. Such a host has its own settings too, so the popup
    // stops offering them. Other codes do nothing.
    void SetViewMode(int code);

private:
    LRESULT WindowProc(const ui::Message& message) override;
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnDestroy();
    void OnTimer();
    void OnRButtonDown();
    bool OnPopupCommand(int id);
    void OnFrameRateSettings();

    void SetView(ViewType type, bool byUser);
    void ShutDown();

    HostLink m_host;
    PanomorphView m_view{m_host};
    PanomorphMouse m_mouse{*this, m_view, m_host.Camera()};
    PanomorphPresenter m_presenter{*this, m_view, m_host.Camera()};
    ContextMenu m_menu{*this, m_host};
    ApplyAllRequests m_requests;

    std::atomic<bool> m_bFirstFrameDone = false;
    std::atomic<bool> m_bHideSettings = false;
};

}  // namespace orbilens
