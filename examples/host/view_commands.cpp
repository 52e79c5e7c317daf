// The View menu, which acts on all cameras.
#include "host.h"
#include "view_modes.h"

namespace host {
namespace {

constexpr char kMenu[] = "&View";

// The command lets the user look around in the last frame while no new ones come.
void TogglePause(Host& host) {
    const bool paused = !host.frames->IsPaused();
    host.frames->SetPaused(paused);
    for (Camera& camera : host.cameras) camera.SetPaused(paused);
}

}  // namespace

void AddViewCommands(Host& host) {
    for (const ViewMode& mode : kViewModes) {
        host.window.AddCommand(kMenu, mode.label, [&host, &mode] {
            for (Camera& camera : host.cameras) camera.SetViewMode(mode.value);
        });
    }
    host.window.AddCommand(
        kMenu, "&Pause", [&host] { TogglePause(host); }, [&host] { return host.frames->IsPaused(); });
}

}  // namespace host
