#pragma once

#include <atomic>
#include <functional>
#include <optional>

#include <orbilens/records.h>

#include "render/view_state.h"
#include "viewer/camera_window.h"
#include "viewer/host_link.h"
#include "viewer/navigation/mouse_handler.h"
#include "viewer/pptz/paired_picture.h"
#include "viewer/pptz/pptz_position.h"
#include "viewer/view_settings.h"

namespace orbilens {

// Makes a fisheye viewer the pointing device of a motorised camera that watches the same scene: a click
// becomes a position, which the host passes on to that camera. May be used on any thread but a draw thread.
class PptzLink final : public MouseHandler, public SettingsClient {
public:
    PptzLink(CameraWindow& window, SharedViewState& state, const HostLink& host,
             std::function<void()> refresh);

    // The motorised camera's number; none while there is no pair.
    std::optional<int> Partner() const { return m_nExtCam.Get(); }
    void SetPartner(std::optional<int> partner);

    PairedPicture& PartnerPicture() { return m_picture; }

    // Choose the picture that the viewer's own window shows.
    void OnPptzFe() { Enter(PptzMode::Fisheye); }
    void OnPptz360() { Enter(PptzMode::Panorama360); }

    // The user has drawn the view's box, or clicked in a pane's picture-in-picture.
    void OnBox(const MouseEvent& release, const ViewState& view);
    void PptzFromNodePoint(Size area, Point point);

    bool OnMouse(const MouseEvent& event, const ViewState& view) override;
    void OnSettingsRead(const CameraSettingsIni& ini, int nCam) override;

private:
    void Enter(PptzMode mode);
    void EnterStoredMode();
    void OnPress(const MouseEvent& press, const ViewState& view);
    void AimAtPress(const MouseEvent& event, const ViewState& view, Point inViewer);
    void Aim(PptzDirection direction);
    void StepZoom(int steps, int limit);
    void Notify(PptzMode picture);

    CameraWindow& m_window;
    SharedViewState& m_state;
    const HostLink& m_host;
    const std::function<void()> m_refresh;

    Guarded<std::optional<int>> m_nExtCam;
    std::atomic<int> m_nPptzPanShift = 0;  // tenths of a degree
    Guarded<FEPptzPosition> m_PptzSent;
    PairedPicture m_picture;
};

// The picture of a pair in which the button went down.
PptzMode PictureUnder(const MouseEvent& event, const ViewState& view);

}  // namespace orbilens
