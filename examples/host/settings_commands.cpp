// The library's settings dialog, which shows a camera in a viewer of its own.
#include "host.h"

namespace host {

void AddSettingsCommands(Host& host) {
    for (Camera& camera : host.cameras) {
        host.window.AddCommand("&Settings", "Camera " + std::to_string(camera.Number()) + "...",
                               [&camera] { camera.ShowSettings(); });
    }
}

}  // namespace host
