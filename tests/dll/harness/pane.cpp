/*
 * Asks the camera for a pane inside a cell window of the host, and gives it back with the same
 * command. The request's hNode brings the new window back on adding and names it on removal.
 */
#include "dll/harness/pane.h"

#include <utility>

#include "dll/harness/window_search.h"

namespace harness {

Pane::Pane(const Camera& camera, int group, HWND host, Rect place) : m_camera(camera), m_group(group) {
    m_cell.emplace(place, host);
    FENodeRequest request{TRUE, group, m_cell->Handle(), nullptr};
    camera.Command(FE_CMD_NODE, 0, &request);
    m_window = request.hNode;
    EXPECT_NE(m_window, nullptr) << "No pane of group " << group;
    Resize(place.Extent());
}

void Pane::Resize(Size size) const {
    for (const HWND window : {m_cell->Handle(), m_window}) {
        SetWindowPos(window, nullptr, 0, 0, size.width, size.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Pane::Remove() {
    // Marks the pane first, so that the destructor does nothing after an explicit Remove.
    if (std::exchange(m_removed, true)) return;
    FENodeRequest request{FALSE, m_group, nullptr, m_window};
    m_camera.Command(FE_CMD_NODE, 0, &request);
}

HWND PipOf(HWND window) {
    return FindWindowExW(window, nullptr, kDialogClass.data(), nullptr);
}

}  // namespace harness
