// The Lens menu, with the views of panomorph cameras.
#include "host.h"

namespace host {
namespace {

constexpr struct {
    int mode;
    const char* label;
} kPanomorphViews[] = {
    {FE_VIEW_IMV1_PTZ, "&Single view"}, {FE_VIEW_IMV1_QUAD, "&Quad"}, {FE_VIEW_IMV1_PERI, "&Panorama"}};

}  // namespace

void AddLensCommands(Host& host) {
    for (const auto& view : kPanomorphViews) {
        host.window.AddCommand("&Lens", view.label, [&host, &view] {
            for (Camera& camera : host.cameras) camera.SetViewMode(view.mode);
        });
    }
}

}  // namespace host
