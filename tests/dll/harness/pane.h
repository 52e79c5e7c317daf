#pragma once

#include <windows.h>

#include <optional>

#include "dll/harness/camera.h"
#include "dll/harness/host_window.h"

namespace harness {

// A node pane that fills a cell of its own in a window of the host, until Remove or destruction.
class Pane {
public:
    Pane(const Camera& camera, int group, HWND host, Rect place);
    Pane(const Pane&) = delete;
    ~Pane() { Remove(); }

    HWND Window() const { return m_window; }

    void Resize(Size size) const;
    void Remove();
    // As a careless host does: the pane's window goes with it.
    void DestroyCell() { m_cell.reset(); }

private:
    const Camera& m_camera;
    const int m_group;
    std::optional<HostWindow> m_cell;
    HWND m_window = nullptr;
    bool m_removed = false;
};

// The picture-in-picture window of a viewer or a pane, visible or not.
HWND PipOf(HWND window);

}  // namespace harness
