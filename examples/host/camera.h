#pragma once

#include <windows.h>

#include <functional>
#include <list>
#include <optional>

#include <orbilens/orbilens.h>

#include "picture.h"
#include "sources/frame_source.h"
#include "wide_angle_view.h"

namespace host {

// A camera that is open in the library, and the source of its frames.
class Camera {
public:
    // `kind` is an FE_CAM_* value. The parent window must outlive the camera.
    Camera(IFishEye& fishEye, int number, int kind, HWND parent, FrameSource& source);
    ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    int Number() const { return m_number; }
    HWND Window() const { return m_wideAngle ? m_wideAngle->Handle() : m_window; }

    // Where a picture appears last: in the camera's window, or in one of the panes that take its place.
    HWND PictureWindow() const { return m_pane ? m_pane : Window(); }
    void SetPictureWindow(HWND pane) { m_pane = pane; }

    // Lets somebody else see each frame too. Only before the frames start.
    void OnFrame(std::function<void(const Frame&)> watch) { m_watch = std::move(watch); }

    // The only operation that the frame thread calls; the others belong to the window's thread.
    void DeliverFrame(int64_t tick);

    void Move(RECT place);
    void SetViewMode(int mode);
    void SetPaused(bool paused);

    // Runs the settings dialog until the user closes it.
    void ShowSettings();

    // The dewarped picture. It is empty if the camera shows none.
    Picture TakeSnapshot();

private:
    IFishEye& m_fishEye;
    const int m_number;
    const int m_kind;
    const HWND m_window;
    FrameSource& m_source;
    std::optional<WideAngleView> m_wideAngle;
    HWND m_pane = nullptr;
    std::function<void(const Frame&)> m_watch;
};

using Cameras = std::list<Camera>;

}  // namespace host
