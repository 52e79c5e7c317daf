#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "render/view_state.h"
#include "viewer/host_link.h"

namespace orbilens {

// The values of ViewState::m_nAutoPanSpeed and of the settings file.
enum : int { kAutoPanNone = -1, kAutoPanHigh = 1, kAutoPanMiddle = 2, kAutoPanLow = 4 };

// Starts panning at that speed, or stops if it is the speed already.
void ToggleAutoPan(ViewState& view, int speed);

// Pans the mode's first view on the graphics card. The processor's passes do that themselves.
class GpuAutoPan {
public:
    // One tick of the timer. Returns whether the picture is to be drawn again.
    bool GpuAutoPanStep(ViewState& view);

private:
    int m_nGpuPanStep = 1;  // tenths of a degree at the lowest speed; its sign is the direction
    int m_nGpuLastPan = 0;
};

// A pause stops the panning, and its end puts the panning back as it was. May be used on any thread.
class PauseControl {
public:
    PauseControl(SharedViewState& state, const HostLink& host, std::function<void(bool)> onChanged)
        : m_state(state), m_host(host), m_onChanged(std::move(onChanged)) {}

    void SetPaused(bool paused);

private:
    SharedViewState& m_state;
    const HostLink& m_host;
    const std::function<void(bool)> m_onChanged;  // gets whether the viewer is paused now
    std::optional<bool> m_nAutoPanSaved;          // guarded by the state's lock
};

}  // namespace orbilens
