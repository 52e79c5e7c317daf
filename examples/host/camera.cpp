#include "camera.h"

#include <algorithm>
#include <stdexcept>

namespace host {

Camera::Camera(IFishEye& fishEye, int number, int kind, HWND parent, FrameSource& source)
    : m_fishEye(fishEye), m_number(number), m_window(fishEye.Open(number, parent, kind)), m_source(source) {
    // A camera whose window could not be made answers with the parent.
    if (!m_window || (m_window == parent && kind != FE_CAM_WIDE_ANGLE)) {
        throw std::runtime_error("cannot open camera " + std::to_string(number));
    }
}

Camera::~Camera() {
    m_fishEye.Close(m_number);
}

void Camera::DeliverFrame(int64_t tick) {
    const Frame frame = m_source.FrameAt(tick, m_number);
    if (!frame.pixels) return;
    m_fishEye.VideoInput(m_number, frame.pixels, frame.size.width, frame.size.height, frame.format, FALSE);
    // The library takes this only while the camera's settings dialog is open.
    m_fishEye.PushSettingFrame(m_number, frame.pixels, frame.size.width, frame.size.height, frame.format,
                               FALSE, 1);
}

void Camera::Move(RECT place) {
    m_fishEye.MoveCameraWindow(m_number, &place);
}

void Camera::SetViewMode(int mode) {
    m_fishEye.SetInfo(m_number, FE_CMD_SET_VIEW_MODE, 0, &mode);
}

void Camera::SetPaused(bool paused) {
    m_fishEye.SetInfo(m_number, FE_CMD_PAUSE, paused, nullptr);
}

void Camera::ShowSettings() {
    constexpr int kFisheyeDialog = 1;
    m_fishEye.ShowSettingDialog(m_number, kFisheyeDialog);
}

Picture Camera::TakeSnapshot() {
    FESnapShot snapshot = {};
    m_fishEye.GetSnapShot(m_number, &snapshot);
    if (!snapshot.pRGB24) return {};

    // The pixels are the library's, with the bottom row first.
    Picture picture({snapshot.nWidth, snapshot.nHeight});
    for (int y = 0; y < snapshot.nHeight; ++y) {
        const BYTE* row = snapshot.pRGB24 + (snapshot.nHeight - 1 - y) * picture.RowBytes();
        std::copy_n(row, picture.RowBytes(), picture.Row(y));
    }
    return picture;
}

}  // namespace host
