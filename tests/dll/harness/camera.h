#pragma once

#include <windows.h>

#include <atomic>
#include <vector>

#include <orbilens/orbilens.h>

#include "dll/harness/frame.h"
#include "dll/harness/menu.h"
#include "dll/harness/patterns.h"
#include "dll/harness/screen.h"
#include "dll/harness/settings.h"

namespace harness {

enum class Path { Graphics, Processor };
std::ostream& operator<<(std::ostream& out, Path path);

constexpr Path kPaths[] = {Path::Graphics, Path::Processor};
constexpr int kMounts[] = {FE_MOUNT_CEILING, FE_MOUNT_WALL, FE_MOUNT_GROUND};
constexpr int kModes[] = {FE_VIEW_QUAD, FE_VIEW_360, FE_VIEW_DUAL_180, FE_VIEW_SINGLE};

struct CameraOptions {
    int number = 0;
    int kind = FE_CAM_FISHEYE;
    Rect place = {0, 0, 640, 480};

    // These go into the settings file before a fisheye camera is opened; its first frame reads them.
    Path path = Path::Graphics;
    int mount = FE_MOUNT_CEILING;
    int mode = FE_VIEW_QUAD;
    bool pictureInPicture = false;
    Size source = kSourceSize;  // the frames to come, whose LensCircle is stored
    bool detectCircle = false;  // stores no circle

    // Stores nothing, so that the camera finds what it saved, or what the test wrote.
    bool keepSettings = false;
};

// Writes what the options say into a fisheye camera's section.
void StoreSettings(const CameraOptions& options, const Section& settings);

// A camera, open from construction until Close or destruction.
class Camera {
public:
    Camera(IFishEye& fisheye, const HostNames& host, HWND parent, const CameraOptions& options);
    Camera(const Camera&) = delete;
    ~Camera() { Close(); }

    int Number() const { return m_number; }
    HWND Window() const { return m_window; }
    // Its section of the settings file. Keys that are set before the first frame take effect.
    const Section& Settings() const { return m_settings; }

    void Close();
    void Move(Rect place) const;
    void Command(int command, int value = 0, void* parameter = nullptr) const;
    void SetMode(int mode) const { Command(FE_CMD_SET_VIEW_MODE, 0, &mode); }

    // One call of VideoInput, from any thread. The library is free to drop the frame.
    void Push(const Frame& frame) const;

    // Pushes the frame again and again until the window, by default the camera's own, passes the test.
    Picture ShowUntil(const Frame& frame, const PictureTest& test, HWND window = nullptr) const;

    // Returns a picture of the frame that is sure to have been drawn, whole, after this call began. To know
    // that, it has a pink frame shown in between, so it does not suit tests of motion.
    Picture Show(const Frame& frame, HWND window = nullptr) const;

    // What GetSnapShot gives, turned upright; empty if it gives nothing.
    Picture Snapshot() const;

    // The context menu, opened with the right button in the middle of the window. If the item opens a
    // modal dialog, choose it inside AsUser.
    MenuItems ReadMenu() const;
    void ChooseFromMenu(UINT id) const;

private:
    Picture ShowSparingly(const Frame& frame, const PictureTest& test, HWND window) const;

    IFishEye& m_fisheye;
    const int m_number;
    const Section m_settings;
    HWND m_window = nullptr;
    std::atomic<bool> m_isOpen = true;
};

}  // namespace harness
