#include "host.h"

#include "starting_view.h"

namespace host {
namespace {

// The library remembers a camera's lens circle and views under these names. They suit one source only.
HostNames NamesFor(const FrameSource& source) {
    const Size size = source.FrameSize();
    return {"Example",
            '_' + source.Name() + '_' + std::to_string(size.width) + 'x' + std::to_string(size.height)};
}

}  // namespace

Host::Host(const Options& options)
    : source(MakeSource(options)),
      names(NamesFor(*source)),
      callback(window.Handle()),
      sharedBlock(names),
      library(names, callback) {
    for (int number = 0; number < options.cameraCount; ++number) {
        if (options.kind == FE_CAM_IMV1) {
            WritePanomorphStartingView(CameraSettings(names, number, FE_CAM_IMV1), options);
        } else if (options.kind == FE_CAM_FISHEYE) {
            WriteStartingView(CameraSettings(names, number), options, source->FrameSize());
        }
        // The library judges whether a camera fits when it is opened.
        const Ballast ballast(options.shortOfMemory);
        Camera& camera =
            cameras.emplace_back(library.FishEye(), number, options.kind, window.Handle(), *source);
        if (options.inPanes) {
            ShowInPanes(*this, camera, options);
        } else {
            window.AddTile([&camera](RECT place) { camera.Move(place); });
        }
    }

    AddSnapshotCommands(*this);
    AddViewCommands(*this);
    AddSettingsCommands(*this);
    if (options.kind == FE_CAM_IMV1) AddLensCommands(*this);
    window.AddCommand("&File", "E&xit", [this] { PostMessageW(window.Handle(), WM_CLOSE, 0, 0); });

    window.Show();
    frames.emplace(cameras, window.Handle());
}

}  // namespace host
