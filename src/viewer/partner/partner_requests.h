#pragma once

#include "render/view_state.h"
#include "viewer/partner/partner_process.h"

namespace orbilens {

// Turns changes of the host's view state into the requests and messages that bring a partner up to date.
class PartnerRequests {
public:
    // Both sides have this state from the settings file.
    void StartFrom(const ViewState& view);

    // Returns false if something had to be left for the next call, because the partner has yet to carry out
    // an earlier request of its kind.
    bool Publish(const ViewState& view, const PartnerChannel& channel, const PartnerProcess& partner);

private:
    bool PublishRequests(const ViewState& view, const PartnerChannel& channel, const PartnerProcess& partner);
    void PublishSwitches(const ViewState& view, const PartnerProcess& partner);

    // What the partner has heard.
    ViewMode m_mode = ViewMode::Quad;
    Mount m_mount = Mount::Ceiling;
    Tool m_tool = Tool::None;
    bool m_bShowSource = false;
    bool m_bWideScreen = false;
    bool m_bTracking = false;
    UINT m_autoPanMessage = 0;  // that started the panning
};

}  // namespace orbilens
