#pragma once

#include <list>
#include <memory>
#include <optional>

#include "callback.h"
#include "camera.h"
#include "frame_thread.h"
#include "library.h"
#include "main_window.h"
#include "options.h"
#include "panes.h"
#include "shared_block.h"

namespace host {

// The parts of the running program. Their order is the library's order of use, and they end in reverse:
// the frames stop, the cameras close, the library is released, and only then do callback and window go.
struct Host {
    // Opens the cameras, shows the window and starts the frames.
    explicit Host(const Options& options);

    const std::unique_ptr<FrameSource> source;
    const HostNames names;
    MainWindow window;
    Callback callback;
    SharedBlock sharedBlock;
    Library library;
    Cameras cameras;
    std::list<MotorisedCamera> motorised;
    std::list<Pane> panes;
    std::optional<FrameThread> frames;
};

// Gives the camera's panes tiles of the window, and pairs it if the options say so.
void ShowInPanes(Host& host, Camera& camera, const Options& options);

// Each feature adds its own items to the menu bar and the context menu, from a file of its own.
void AddSettingsCommands(Host& host);
void AddLensCommands(Host& host);
void AddSnapshotCommands(Host& host);
void AddViewCommands(Host& host);

}  // namespace host
