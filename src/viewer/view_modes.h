#pragma once

#include <atomic>
#include <functional>

#include "render/view_state.h"
#include "viewer/host_link.h"
#include "viewer/view_settings.h"

namespace orbilens {

// Switches a viewer between its four modes and its two screen ratios. May be used on any thread.
class ViewModes {
public:
    // `onSwitched` lets the window and its other parts follow.
    ViewModes(SharedViewState& state, ViewSettings& settings, const HostLink& host,
              std::function<void()> onSwitched);

    // The host is told of the next switch only if it is the user's.
    void SetUserSwitch(bool byUser) { m_bModeReady = !byUser; }

    // A camera that is paired with a motorised one keeps its mode.
    void SwitchTo(ViewMode mode);
    void SwitchByUser(ViewMode mode) {
        SetUserSwitch(true);
        SwitchTo(mode);
    }

    // Goes to the quad mode without saving it or telling the host.
    void ResetToQuad();

    // Sets 16 for 16:9 or 4 for 4:3, and asks the host for a window of that shape.
    void SetScreenResolution(int screenRes);

private:
    SharedViewState& m_state;
    ViewSettings& m_settings;
    const HostLink& m_host;
    const std::function<void()> m_onSwitched;
    std::atomic<bool> m_bModeReady = true;
};

// The reference canvas, shrunk for a main stream that is narrower than 1280 pixels.
Size WantedWindowSize(const ViewState& view);

}  // namespace orbilens
