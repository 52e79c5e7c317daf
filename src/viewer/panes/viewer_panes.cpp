#include "viewer/panes/viewer_panes.h"

#include <algorithm>
#include <utility>

#include "render/gpu/fisheye_v2.h"
#include "render/gpu/gpu_layout.h"
#include "render/present/pane_table.h"
#include "support/trace.h"
#include "viewer/client_extent.h"
#include "viewer/navigation/node_press.h"
#include "viewer/panes/node_max_size.h"
#include "viewer/panes/node_registry.h"
#include "viewer/panes/pane_rules.h"
#include "viewer/panes/pip_aim.h"
#include "viewer/panes/pip_points.h"
#include "viewer/panes/source_geometry.h"

namespace orbilens {

ViewerPanes::ViewerPanes(CameraWindow& window, SharedViewState& state, const HostLink& host, PptzLink& link,
                         PartnerLink& partner, Callbacks callbacks)
    : m_window(window),
      m_state(state),
      m_host(host),
      m_link(link),
      m_partner(partner),
      m_callbacks(std::move(callbacks)) {}

void ViewerPanes::CreateSourcePipWindow() {
    m_pSrcImgPTZ.Create(m_window.Handle());
}

void ViewerPanes::Follow(const ViewState& view) {
    // It holds the whole viewer for as long as a pane is calling it.
    const std::shared_ptr<PaneOwner> self(m_window.shared_from_this(), this);

    const bool intoPanes = DrawsIntoPanes(view.m_nCam, m_window.Handle());
    const bool changed = std::exchange(m_bDrawsIntoPanes, intoPanes) != intoPanes;
    if (changed) InvalidateRect(m_window.Handle(), nullptr, TRUE);
    if (changed || intoPanes) StandInForEmptyWindow(view);

    if (PaneModeOf(view) == PaneMode::Single && !view.m_bDisablePtzPip && !intoPanes &&
        !view.ShowsLowResSource()) {
        m_pSrcImgPTZ.Show(view, ClientExtent(m_window), self, view.m_ptMarkerCanvas);
    } else {
        m_pSrcImgPTZ.Hide();
    }
    for (const auto& pane : OwnPanes()) pane->Follow(view, self);
}

// A host that shows only panes may leave the viewer's own window no area. Drawing, steering and tracking
// all count in that window's pixels, so they get the reference canvas in its place.
void ViewerPanes::StandInForEmptyWindow(const ViewState& view) {
    const Size own = ClientExtent(m_window);
    const Size wanted = m_bDrawsIntoPanes ? Size{ViewState::kRefW, view.RefH()} : own;
    if (!own.IsEmpty() || view.ClientSize() == wanted) return;
    {
        const auto shared = m_state.Edit();
        shared->m_nClientW = wanted.width;
        shared->m_nClientH = wanted.height;
    }
    m_callbacks.redraw();
}

void ViewerPanes::OnNodeRepaint() {
    if (m_state.Get().IsBlank()) return;
    m_callbacks.redraw();
    m_link.PartnerPicture().ShowAgain();
}

void ViewerPanes::OnViewerDestroyed() {
    for (const auto& pane : OwnPanes()) pane->Follow(std::nullopt, {});
}

void ViewerPanes::RepeatSizeRequest() {
    m_bGpuPresented = true;
    m_callbacks.redraw();
}

void ViewerPanes::OnPassDrawn(const Frame& frame, const ViewState& view) {
    RefreshSourcePip(frame, view);
    if (!DrawsIntoPanes(view.m_nCam, m_window.Handle())) return;
    EraseIdlePanes(view);
    if (view.IsOnGpu()) RecordDrawingSize(view);
}

// The host hears of the panes' size when their drawing grows past what it was asked for, or once that has
// been cleared by a resize, a zoom step or a pane's removal. A frame larger than needed does no harm.
void ViewerPanes::RecordDrawingSize(const ViewState& view) {
    constexpr Size kSmallestRequest{320, 240};
    if (!HearZoomSteps(view)) return;
    if (g_nodeMaxSize.Grow(view.m_nCam, WantedVideoSize(view))) m_bGpuPresented = true;
    if (!m_bGpuPresented.exchange(false)) return;
    const Size recorded = g_nodeMaxSize.Get(view.m_nCam);
    if (recorded.width == 0) return;

    // While the motorised camera's frames come, it is asked for the very size of the panes too.
    const bool ofBoth = view.bPPTZGroup && m_link.PartnerPicture().HasFrame();
    const Size size = ofBoth ? recorded
                             : Size{std::max(recorded.width, kSmallestRequest.width),
                                    std::max(recorded.height, kSmallestRequest.height)};
    m_window.Post([this, size, ofBoth] { RequestVideoSize(size, ofBoth); });
}

// Returns false for a pass that drew a zoom from before the last step heard: its size is no longer wanted.
bool ViewerPanes::HearZoomSteps(const ViewState& view) {
    unsigned heard = m_nGpuZoomStepsHeard.load();
    do {
        if (view.m_nGpuZoomSteps == heard) return true;
        if (static_cast<int>(view.m_nGpuZoomSteps - heard) < 0) return false;
    } while (!m_nGpuZoomStepsHeard.compare_exchange_weak(heard, view.m_nGpuZoomSteps));
    g_nodeMaxSize.Clear(view.m_nCam);
    return true;
}

// A pane that the new mode or mount has no view for would keep its last picture. It is erased only now,
// since a pass that began before the change would have drawn over that.
void ViewerPanes::EraseIdlePanes(const ViewState& view) {
    const std::pair layout(PaneModeOf(view), view.m_nMountType);
    if (std::exchange(m_drawnLayout, layout) == layout) return;
    if (view.IsOnGpu()) FisheyeV2_FinishPresents();
    g_pNodePanes.ForEach(view.m_nCam, [&view](const Pane& pane) {
        if (PaneLayout(view, pane.group, pane.size).IsEmpty()) InvalidateRect(pane.window, nullptr, TRUE);
    });
}

void ViewerPanes::RefreshSourcePip(const Frame& frame, const ViewState& view) {
    if (!view.bPPTZGroup && view.m_nModeCode != ViewMode::Single) return;
    m_pSrcImgPTZ.SetPicture(frame);
    for (const auto& pane : OwnPanes()) pane->SetPipPicture(frame);
}

void ViewerPanes::RequestVideoSize(Size size, bool ofBoth) const {
    const int nCam = m_host.Camera();
    // The host may have removed the last pane since, and been told that no frames are wanted.
    if (!g_pNodePanes.Has(nCam)) return;
    const auto partner = ofBoth ? m_link.Partner() : std::nullopt;
    m_host.RequestVideoSize(size);
    if (partner) m_host.RequestVideoSize(*partner, size);
    Trace("Zorim__FEGPUProcess_%s_SetVoxSize_nCam=%d_nW=%d", partner ? "PPTZ" : "FE", nCam, size.width);
}

void ViewerPanes::OnPipClick(Point point, Size parent) {
    const Point canvas = Rescale(point, parent, kNodeCanvas);
    *g_ptPipCanvas.Edit() = canvas;
    m_state.Edit()->m_ptMarkerCanvas = canvas;

    if (m_state.Get().bPPTZGroup) {
        m_link.PptzFromNodePoint(parent, SourcePointOfPip(point));
    } else if (m_state.Get().m_bServedByPartner) {
        m_partner.OnPipClick(parent, SourcePointOfPip(point));
    } else {
        const bool aimed = AimPtzAtSourcePoint(*m_state.Edit(), parent, SourcePointOfPip(point));
        if (aimed) TraceAim(m_state.Get());
    }
    m_callbacks.refresh();
}

void ViewerPanes::TraceAim(const ViewState& view) const {
    if (!view.IsOnGpu() || view.m_nMountType != Mount::Ceiling) return;
    const FEGPUView& record = view.m_GpuViews[kGpuSingle];
    Trace("\nZorim_P3_this->PTZview.pan=%d__this->PTZview.tilt=%d", record.pan, record.tilt);
}

// Another component object may have a camera of the same number.
std::vector<std::shared_ptr<FENode>> ViewerPanes::OwnPanes() const {
    auto panes = g_nodeRegistry.PanesOf(m_host.Camera());
    std::erase_if(panes, [this](const auto& pane) { return !pane->IsOwnedBy(m_window); });
    return panes;
}

}  // namespace orbilens
