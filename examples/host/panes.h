// Node panes show a camera's views in the host's own layout, in place of the camera's window.
#pragma once

#include <windows.h>

#include <mutex>
#include <vector>

#include <orbilens/orbilens.h>

#include "sources/frame_source.h"

namespace host {

class Pane {
public:
    // `group` is the index of a name that FE_CMD_GET_FE_INFO gives for the camera.
    Pane(IFishEye& fishEye, int camera, int group, HWND parent);
    ~Pane();
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    HWND Window() const { return m_request.hNode; }
    void Move(RECT place) const;

private:
    IFishEye& m_fishEye;
    const int m_camera;
    FENodeRequest m_request;
};

// Stands in for a motorised camera beside a fisheye one: it films the part of the fisheye's frame that it has
// been turned to. It is never opened; the library shows its frames in the fisheye camera's panes of group 1.
class MotorisedCamera {
public:
    MotorisedCamera(IFishEye& fishEye, int number, int fisheyeNumber);

    void TurnTo(const FEPptzPosition& position);
    // On the frame thread.
    void Film(const Frame& scene);

private:
    IFishEye& m_fishEye;
    const int m_number;
    std::mutex m_mutex;
    FEPptzPosition m_position = {};
    std::vector<uint8_t> m_frame;
};

}  // namespace host
