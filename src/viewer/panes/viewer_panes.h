#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "render/view_renderer.h"
#include "viewer/camera_window.h"
#include "viewer/host_link.h"
#include "viewer/panes/fe_node.h"
#include "viewer/panes/src_img_ptz.h"
#include "viewer/partner/partner_link.h"
#include "viewer/pptz/pptz_link.h"

namespace orbilens {

// A fisheye viewer's side of its node panes and of the picture-in-picture, its own and theirs.
class ViewerPanes final : public PassObserver, public PaneOwner {
public:
    struct Callbacks {
        std::function<void()> redraw;
        std::function<void()> refresh;  // also has the child windows follow
    };
    ViewerPanes(CameraWindow& window, SharedViewState& state, const HostLink& host, PptzLink& link,
                PartnerLink& partner, Callbacks callbacks);

    // For the viewer's thread only.
    void CreateSourcePipWindow();
    void Follow(const ViewState& view);
    void OnNodeRepaint();
    void OnViewerDestroyed();

    // Has the next pass tell the host again what frame size the panes need, though that has not grown. For
    // any thread.
    void RepeatSizeRequest();

private:
    void OnPassDrawn(const Frame& frame, const ViewState& view) override;
    void OnPipClick(Point point, Size parent) override;
    void OnPipNeedsPicture() override { m_callbacks.redraw(); }
    void OnPaneGone() override { m_callbacks.refresh(); }

    void StandInForEmptyWindow(const ViewState& view);
    void EraseIdlePanes(const ViewState& view);
    void RefreshSourcePip(const Frame& frame, const ViewState& view);
    void RecordDrawingSize(const ViewState& view);
    bool HearZoomSteps(const ViewState& view);
    void RequestVideoSize(Size size, bool ofBoth) const;
    void TraceAim(const ViewState& view) const;
    std::vector<std::shared_ptr<FENode>> OwnPanes() const;

    CameraWindow& m_window;
    SharedViewState& m_state;
    const HostLink& m_host;
    PptzLink& m_link;
    PartnerLink& m_partner;
    const Callbacks m_callbacks;

    FESrcImgPTZ m_pSrcImgPTZ;
    bool m_bDrawsIntoPanes = false;             // as last followed
    std::pair<PaneMode, Mount> m_drawnLayout;   // of the last pass into panes; for the draw thread only
    std::atomic<bool> m_bGpuPresented = false;  // the host is to hear of the size that its panes need
    std::atomic<unsigned> m_nGpuZoomStepsHeard = 0;
};

}  // namespace orbilens
