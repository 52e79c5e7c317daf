/*
 * Puts a camera's views into panes that are tiles of the host's window, and simulates the
 * motorised camera of a pair. For a pair, ShowInPanes links two paths: positions reported through
 * the callback reach TurnTo, which stores them, and the fisheye's frames reach Film, which cuts
 * out the part at the stored position and feeds it back to the library under the motorised
 * camera's number. The position is the state both paths share, under m_mutex.
 */
#include "panes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "host.h"

namespace host {

Pane::Pane(IFishEye& fishEye, int camera, int group, HWND parent)
    : m_fishEye(fishEye), m_camera(camera), m_request{TRUE, group, parent, nullptr} {
    // The library answers in the same record by filling in hNode, which the destructor later hands
    // back to remove the pane.
    m_fishEye.SetInfo(m_camera, FE_CMD_NODE, 0, &m_request);
    if (!m_request.hNode) throw std::runtime_error("cannot make a pane");
}

Pane::~Pane() {
    m_request.bCreate = FALSE;
    m_fishEye.SetInfo(m_camera, FE_CMD_NODE, 0, &m_request);
}

void Pane::Move(RECT place) const {
    MoveWindow(Window(), place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
}

MotorisedCamera::MotorisedCamera(IFishEye& fishEye, int number, int fisheyeNumber)
    : m_fishEye(fishEye), m_number(number) {
    m_fishEye.SetInfo(fisheyeNumber, FE_CMD_SET_PPTZ_GROUP, m_number, nullptr);
}

void MotorisedCamera::TurnTo(const FEPptzPosition& position) {
    const std::lock_guard lock(m_mutex);
    m_position = position;
}

void MotorisedCamera::Film(const Frame& scene) {
    constexpr double kPanOfLeft = 267, kPanPerTurn = 1000, kTiltOfRim = 965, kZoomToDouble = 400;
    constexpr int kBytesPerPixel = 2;
    // The library relays no other format.
    if (scene.format != FE_FMT_YUV) return;
    // The temporary lock lasts until the end of this statement, so the position is copied whole,
    // and the slow work below runs without the lock.
    const FEPptzPosition position = (std::lock_guard(m_mutex), m_position);

    const auto [width, height] = scene.size;
    const double radius = std::min(width, height) / 2.0;
    // At a pan of 267 the angle is 0 and the cut lies left of the centre; a quarter turn more, at
    // 517, puts it above.
    const double angle = (position.nPan - kPanOfLeft) / kPanPerTurn * 2 * std::numbers::pi;
    const double distance = position.nTilt / kTiltOfRim * radius;
    // The cut is 4 by 3 units. A frame 1440 high has a radius of 720, so zoom 0 gives a unit of 90
    // and a cut of 360x270; zoom 400 halves that to 180x135.
    const int unit = static_cast<int>(radius / 8 / (1 + position.nZoom / kZoomToDouble));
    const Size size = {4 * unit, 3 * unit};
    const auto corner = [](double centre, int length, int limit) {
        // The clamp keeps the cut inside the frame near the rim. Clearing the lowest bit makes the
        // left edge even, so that a row starts with a whole pair of YUY2 pixels.
        return std::clamp(static_cast<int>(centre) - length / 2, 0, limit - length) & ~1;
    };
    const int left = corner(width / 2.0 - distance * std::cos(angle), size.width, width);
    const int top = corner(height / 2.0 - distance * std::sin(angle), size.height, height);

    m_frame.clear();
    for (int y = top; y < top + size.height; ++y) {
        const uint8_t* row = scene.pixels + (static_cast<size_t>(y) * width + left) * kBytesPerPixel;
        m_frame.insert(m_frame.end(), row, row + size.width * kBytesPerPixel);
    }
    m_fishEye.VideoInput(m_number, m_frame.data(), size.width, size.height, FE_FMT_YUV, FALSE);
}

void ShowInPanes(Host& host, Camera& camera, const Options& options) {
    constexpr int kMostGroups = 5, kGroupsOfPair = 3;
    constexpr int kFirstMotorisedNumber = 100;
    IFishEye& fishEye = host.library.FishEye();
    const int number = camera.Number();

    if (options.paired) {
        // A pair takes its mount from the lens record.
        FEParams lens = {.nCam = number, .nMount = options.mount};
        fishEye.SetInfo(number, FE_CMD_SET_FE_PARAMS, 0, &lens);
        // The handlers below keep a reference to this element, which stays valid because a
        // std::list never moves its elements. Host starts the frame thread only after they are
        // set.
        MotorisedCamera& motorised =
            host.motorised.emplace_back(fishEye, kFirstMotorisedNumber + number, number);
        host.callback.OnPosition(number, [&motorised](const FEPptzPosition& to) { motorised.TurnTo(to); });
        camera.OnFrame([&motorised](const Frame& frame) { motorised.Film(frame); });
    }

    FEViewList views = {};
    fishEye.SetInfo(number, FE_CMD_GET_FE_INFO, 0, &views);
    // For the panes of which the current mode makes no use.
    fishEye.SetInfo(number, FE_CMD_SET_BACKGROUND_COLOR, RGB(40, 40, 40), nullptr);
    ShowWindow(camera.Window(), SW_HIDE);
    const int groups = options.kind == FE_CAM_IMV1 ? 1 : options.paired ? kGroupsOfPair : kMostGroups;
    for (int group = 0; group < groups; ++group) {
        const Pane& pane = host.panes.emplace_back(fishEye, number, group, host.window.Handle());
        // Refers to an element of a std::list too, so adding further panes leaves it valid.
        host.window.AddTile([&pane](RECT place) { pane.Move(place); });
        // Group 0 qualifies even if the list of views came back empty; the others only if the
        // camera has a view of that index.
        if (group == 0 || group < views.nCount) camera.SetPictureWindow(pane.Window());
    }
}

}  // namespace host
