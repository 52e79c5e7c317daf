// Saves the cameras' dewarped pictures in the current folder.
#include <filesystem>
#include <stdexcept>

#include "host.h"
#include "image_file.h"
#include "text.h"

namespace host {
namespace {

// Counts up from 1 until a name is free: for camera 3 with camera3-1.png present, the result is
// camera3-2.png. The path is made absolute so that the printed line shows where the picture went.
std::string UnusedPath(int camera) {
    for (int serial = 1;; ++serial) {
        const std::string name = "camera" + std::to_string(camera) + '-' + std::to_string(serial) + ".png";
        if (!std::filesystem::exists(name)) return Narrow(std::filesystem::absolute(name).native());
    }
}

// Reports a failure itself, since no exception may pass through a window procedure or the library.
void SaveSnapshot(Camera& camera, HWND window) try {
    const Picture picture = camera.TakeSnapshot();
    // Thrown so that an empty picture ends in the same message box as a failed save.
    if (picture.bytes.empty()) throw std::runtime_error("the camera gave no picture");
    const std::string path = UnusedPath(camera.Number());
    SavePng(picture, path);
    PrintLine("Saved " + path);
} catch (const std::exception& error) {
    const std::string text =
        "No snapshot of camera " + std::to_string(camera.Number()) + ": " + error.what() + '.';
    MessageBoxW(window, Widen(text).c_str(), L"Snapshot", MB_ICONERROR);
}

}  // namespace

// Both commands keep a reference to the host, so it must outlive them. SaveSnapshot catches each
// camera's failure, so the loop goes on to the next one.
void AddSnapshotCommands(Host& host) {
    host.window.AddCommand("&File", "Save &snapshots", [&host] {
        for (Camera& camera : host.cameras) SaveSnapshot(camera, host.window.Handle());
    });
    // The menu passes a camera number, which is matched against Number() and not used as an index.
    host.callback.AddMenuItem("Save &snapshot", [&host](int number) {
        for (Camera& camera : host.cameras) {
            if (camera.Number() == number) SaveSnapshot(camera, host.window.Handle());
        }
    });
}

}  // namespace host
