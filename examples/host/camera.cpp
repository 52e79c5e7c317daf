#include "camera.h"

#include <algorithm>
#include <stdexcept>

namespace host {

Camera::Camera(IFishEye& fishEye, int number, int kind, HWND parent, FrameSource& source)
    : m_fishEye(fishEye),
      m_number(number),
      m_kind(kind),
      m_window(fishEye.Open(number, parent, kind)),
      m_source(source) {
    // A camera whose window could not be made answers with the parent.
    if (!m_window || (m_window == parent && kind != FE_CAM_WIDE_ANGLE)) {
        throw std::runtime_error("cannot open camera " + std::to_string(number));
    }
    if (kind == FE_CAM_WIDE_ANGLE) m_wideAngle.emplace(parent);
}

Camera::~Camera() {
    m_fishEye.Close(m_number);
}

void Camera::DeliverFrame(int64_t tick) {
    const Frame frame = m_source.FrameAt(tick, m_number);
    if (!frame.pixels) return;
    if (m_wideAngle) return m_wideAngle->DewarpAndShow(m_fishEye, m_number, frame);
    m_fishEye.VideoInput(m_number, frame.pixels, frame.size.width, frame.size.height, frame.format, FALSE);
    // The library takes this only while the camera's settings dialog is open.
    m_fishEye.PushSettingFrame(m_number, frame.pixels, frame.size.width, frame.size.height, frame.format,
                               FALSE, 1);
    if (m_watch) m_watch(frame);
}

void Camera::Move(RECT place) {
    if (m_wideAngle) {
        MoveWindow(Window(), place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
    } else {
        m_fishEye.MoveCameraWindow(m_number, &place);
    }
}

void Camera::SetViewMode(int mode) {
    m_fishEye.SetInfo(m_number, FE_CMD_SET_VIEW_MODE, 0, &mode);
}

void Camera::SetPaused(bool paused) {
    m_fishEye.SetInfo(m_number, FE_CMD_PAUSE, paused, nullptr);
}

void Camera::ShowSettings() {
    constexpr int kFisheyeDialog = 1;
    constexpr int kPanomorphDialog = 2;
    if (m_wideAngle) {
        // Without a frame of ours the dialog shows the camera's last one. In this mode it takes the top row
        // to come first, as it does from all our sources.
        m_fishEye.SetWideAngleFov(m_number, nullptr, 0, 0, FE_FMT_YUV, FALSE);
    } else {
        m_fishEye.ShowSettingDialog(m_number, m_kind == FE_CAM_IMV1 ? kPanomorphDialog : kFisheyeDialog);
    }
}

Picture Camera::TakeSnapshot() {
    if (m_wideAngle) return m_wideAngle->LastPicture();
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
