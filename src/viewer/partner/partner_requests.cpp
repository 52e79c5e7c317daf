#include "viewer/partner/partner_requests.h"

#include <utility>

#include <orbilens/messages.h>

#include "viewer/navigation/auto_pan.h"
#include "viewer/view_settings.h"

namespace orbilens {
namespace {

UINT AutoPanMessage(const ViewState& view) {
    switch (view.m_bAutoPan ? view.m_nAutoPanSpeed : kAutoPanNone) {
        case kAutoPanHigh: return WM_FE_AUTOPAN_HIGH;
        case kAutoPanMiddle: return WM_FE_AUTOPAN_MIDDLE;
        case kAutoPanLow: return WM_FE_AUTOPAN_LOW;
        default: return 0;
    }
}

// Values that stay in the block are compared with the block itself.
void PublishValues(const ViewState& view, const PartnerChannel& channel, const PartnerProcess& partner) {
    bool changed = false;
    const auto set = [&changed]<typename Field>(volatile Field& field, int value) {
        changed |= field != static_cast<Field>(value);
        field = static_cast<Field>(value);
    };
    const auto announce = [&](UINT message) {
        if (std::exchange(changed, false)) partner.Notify(message);
    };
    auto& block = channel.Block();
    const int n = channel.n, down = channel.down;

    set(block.clientSize[n].width, view.m_nClientW);
    set(block.clientSize[n].height, view.m_nClientH);
    announce(WM_FE_REMOTE_RESIZE);

    const float scale =
        view.m_nSrcW > 0 ? static_cast<float>(partner.LargestFrame().width) / view.m_nSrcW : 1;
    const LensCircle circle = ScaleCircle(view.m_LensCircle, scale);
    set(block.lensU[n], circle.u);
    set(block.lensV[n], circle.v);
    set(block.lensLr[n], circle.Lr);
    set(block.lensSr[n], circle.Sr);
    set(block.lens170[down], view.m_bLens170);
    announce(WM_FE_RELOAD_LENS);

    set(block.lowRes[n], view.m_nShowSrcLowRes);
    set(block.bestQuality[n], view.m_bBestQuality);
    set(block.wall180[down], view.m_bWall180);
    set(block.trackingSetup[down], view.m_bCpiStrip);
    announce(WM_FE_SETTINGS_CHANGED);

    set(block.pause[n], view.m_bPause);
    announce(WM_FE_RELOAD_PAUSE);
}

}  // namespace

void PartnerRequests::StartFrom(const ViewState& view) {
    m_mode = view.m_nModeCode;
    m_mount = view.m_nMountType;
    m_bShowSource = view.m_nShowSrc != 0;
    m_bWideScreen = view.IsWideScreen();
    m_bTracking = view.m_bTracking;
    m_autoPanMessage = AutoPanMessage(view);
}

bool PartnerRequests::Publish(const ViewState& view, const PartnerChannel& channel,
                              const PartnerProcess& partner) {
    PublishValues(view, channel, partner);
    PublishSwitches(view, partner);
    return PublishRequests(view, channel, partner);
}

void PartnerRequests::PublishSwitches(const ViewState& view, const PartnerProcess& partner) {
    if (std::exchange(m_bWideScreen, view.IsWideScreen()) != view.IsWideScreen()) {
        partner.Notify(view.IsWideScreen() ? WM_FE_ASPECT_16X9 : WM_FE_ASPECT_4X3);
    }
    if (std::exchange(m_bTracking, view.m_bTracking) != view.m_bTracking)
        partner.Notify(WM_FE_TRACKING_TOGGLE);

    // The message that started the panning also stops it. A pause stops it too, and its end puts it back as
    // it was, so what changes meanwhile waits.
    if (view.m_bPause) return;
    const UINT autoPan = AutoPanMessage(view);
    if (const UINT before = std::exchange(m_autoPanMessage, autoPan); before != autoPan)
        partner.Notify(autoPan ? autoPan : before);
}

// A request is written only while its field is free, so the partner cannot clear one that it has not seen.
// They go in the order in which the partner carries them out.
bool PartnerRequests::PublishRequests(const ViewState& view, const PartnerChannel& channel,
                                      const PartnerProcess& partner) {
    auto& block = channel.Block();
    const int n = channel.n;
    if (view.m_nModeCode != m_mode) {
        if (block.modeRequest[n] != 0 || block.zoomRequest[n] != 0) return false;
        m_mode = view.m_nModeCode;
        m_tool = Tool::None;
        block.modeRequest[n] = static_cast<short>(m_mode);
        partner.Notify(WM_FE_MODE_CHANGED);
    }
    if (view.m_nMountType != m_mount) {
        if (block.mountRequest[n] != FE_NO_MOUNT_REQUEST) return false;
        m_mount = view.m_nMountType;
        block.mountRequest[n] = static_cast<short>(m_mount);
        partner.Notify(WM_FE_REMOTE_TIMER);
    }
    if ((view.m_nShowSrc != 0) != m_bShowSource) {
        if (block.showSourceRequest[n] != 0) return false;
        m_bShowSource = !m_bShowSource;
        block.showSourceRequest[n] = 1;
        partner.Notify(WM_FE_REMOTE_TIMER);
    }
    if (const Tool tool = view.HasZoomTool() ? view.m_tool : Tool::None; tool != m_tool) {
        if (block.zoomRequest[n] != 0) return false;
        const Tool toggled = tool == Tool::None ? m_tool : tool;
        m_tool = tool;
        block.zoomRequest[n] = toggled == Tool::ZoomIn ? kZoomInRequest : kZoomOutRequest;
        partner.Notify(WM_FE_REMOTE_TIMER);
    }
    return true;
}

}  // namespace orbilens
