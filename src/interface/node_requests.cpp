/*
 * Creates and removes node panes for the host and asks it for streams to match. The count that
 * g_nodeRegistry returns decides the stream: a count of 1 after adding asks for the full size, and
 * 0 after a removal says that none is wanted. A new pane is registered before it is opened, and
 * AdoptNodePanes then offers the camera's window to all panes of that number.
 */
#include "interface/node_requests.h"

#include <memory>

#include "interface/camera_pairs.h"
#include "render/present/pane_table.h"
#include "support/trace.h"
#include "viewer/client_extent.h"
#include "viewer/fisheye_dlg.h"
#include "viewer/panes/node_max_size.h"
#include "viewer/panes/node_registry.h"
#include "viewer/panes/pip_settings.h"

namespace orbilens {
namespace {

// Of the camera, open or not, and of the motorised one that it is paired with.
void RequestStreams(CameraList& cameras, const HostState& host, int nCam, Size size) {
    // Looked up before the first request, since the host runs inside the callback and could change
    // the pairing there.
    const auto partner = PartnerOf(cameras, nCam);
    HostLink link(nCam);
    link.SetCallBack(host.m_pFishcallback);
    link.RequestVideoSize(size);
    // The host may have taken its callback away in the first call.
    link.SetCallBack(host.m_pFishcallback);
    if (partner) link.RequestVideoSize(*partner, size);
}

void CreateNode(CameraList& cameras, const HostState& host, int nCam, FENodeRequest& request) {
    // Cleared first, so that each early return below reports failure.
    request.hNode = nullptr;
    const tagFisheyeCam camera = cameras.Find(nCam);
    if (!camera.Window() || request.nGroup < 0 || request.nGroup >= kPaneGroups ||
        !IsWindow(request.hParent)) {
        return;
    }
    const auto pane = std::make_shared<FENode>(nCam, request.nGroup);
    if (!pane->Create(request.hParent)) return;
    if (camera.pFishEyeDlg) {
        pane->SetMarker(
            ReadPaneMarker(CameraSettingsIni(host.identity.Get()).Camera(nCam), ClientExtent(*pane)));
    }
    const auto total = g_nodeRegistry.Add(pane);
    // A pane that the registry does not take is closed again, and hNode stays null.
    if (!total) return pane->Close();

    request.hNode = pane->Handle();
    if (total == 1) {
        RequestStreams(cameras, host, nCam, kFullSizeStream);
        Trace("Zorim__Fish_SetTreeNodeStatus9999_SetVoxSize");
        // That has replaced whatever size was asked for.
        if (camera.pFishEyeDlg) camera.pFishEyeDlg->Panes().RepeatSizeRequest();
    }
    pane->Open();
    AdoptNodePanes(camera);
}

void RemoveNode(CameraList& cameras, const HostState& host, int nCam, const FENodeRequest& request) {
    const auto left = g_nodeRegistry.RemoveNode(nCam, request.nGroup, request.hNode);
    // Cleared at each removal, even while other panes of the camera remain.
    g_nodeMaxSize.Clear(nCam);
    if (left != 0) return;
    RequestStreams(cameras, host, nCam, kNoStreamWanted);
    Trace("Zorim__Fish_SetAPNameGUID_ZrFE_SetVoxSize_000000000%d", nCam);
}

}  // namespace

void RunNodeRequest(CameraList& cameras, const HostState& host, int nCam, FENodeRequest& request) {
    if (request.bCreate) {
        CreateNode(cameras, host, nCam, request);
    } else {
        RemoveNode(cameras, host, nCam, request);
    }
}

void AdoptNodePanes(const tagFisheyeCam& camera) {
    const auto panes = g_nodeRegistry.PanesOf(camera.nCam);
    if (panes.empty() || !camera.Window()) return;
    // shared_from_this needs a window that a shared_ptr already owns, so this must not run while
    // the window is still being constructed.
    for (const auto& pane : panes) pane->OfferOwner(camera.Window()->shared_from_this());
    if (camera.pFishEyeDlg) camera.pFishEyeDlg->Refresh();
}

}  // namespace orbilens
