#pragma once

#include <optional>
#include <vector>

#include "render/input_frames.h"
#include "render/view_state.h"
#include "support/settings_file.h"
#include "viewer/host_link.h"

namespace orbilens {

// A part of the viewer that keeps keys of its own beside the view state's, or must follow what was read.
// It is called on any thread, perhaps with locks up to m_csCams held.
class SettingsClient {
public:
    virtual void OnSettingsRead(const CameraSettingsIni& ini, int nCam) = 0;
    virtual void OnSettingsWritten(const CameraSettingsIni& /*ini*/, int /*nCam*/) {}

protected:
    ~SettingsClient() = default;
};

// Saves and restores a viewer's view state. May be used on any thread.
class ViewSettings {
public:
    ViewSettings(SharedViewState& state, const InputFrames& frames, const HostLink& host)
        : m_state(state), m_frames(frames), m_host(host) {}

    // Only while the viewer is being made.
    void AddClient(SettingsClient& client) { m_clients.push_back(&client); }

    // Writes nothing before the first frame has restored what the file holds.
    void WriteToIni() { WriteToIni(m_host.Camera()); }
    // The same, into the section of another camera.
    void WriteToIni(int nCam);

    // Restores what was saved for a main stream of that size, and returns the lens circle in that
    // stream's pixels. A circle that the file lacks is the `known` one, or is looked for in the newest
    // frame.
    LensCircle ReadToIni(Size stream, std::optional<LensCircle> known = {});

private:
    LensCircle ReadLensCircle(const IniSection& section, Size stream, int lensType,
                              std::optional<LensCircle> known) const;
    LensCircle DefaultLensCircle(Size stream) const;

    SharedViewState& m_state;
    const InputFrames& m_frames;
    const HostLink& m_host;
    std::vector<SettingsClient*> m_clients;
};

// The circle in a picture `factor` times as large.
LensCircle ScaleCircle(const LensCircle& circle, float factor);

// Gives the viewer the circle of a main stream, in the pixels of its current source.
void SetMainStreamCircle(ViewState& view, const LensCircle& circle, Size stream);

}  // namespace orbilens
