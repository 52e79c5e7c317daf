#include "lenses/panomorph/panomorph_engine.h"

#include "render/core/image_copy.h"

namespace orbilens {
namespace {

using panomorph::kRgb24;
using panomorph::kSuccess;

// In degrees.
constexpr float kLeastZoom = 90;
constexpr float kMostZoom = 180;

// The engine is given this much room, though it writes three bytes a pixel.
constexpr size_t kOutputBytesPerPixel = 4;

IMV_Buffer Describe(uint8_t* pixels, Size size) {
    const auto width = static_cast<uint32_t>(size.width), height = static_cast<uint32_t>(size.height);
    return {width, height, 0, 0, width, height, pixels};
}

}  // namespace

bool PanomorphEngine::InitCamera(const HostFrame& frame, ViewType type, CameraPosition position) {
    m_bLensRecognised = false;
    if (!m_input.Resize(frame.size)) return false;
    m_bufIn = Describe(m_input.View().pixels, frame.size);
    CopyFrame(frame);

    if (m_pEngine && m_pEngine->CheckCameraType(&m_bufIn, kRgb24) == kSuccess) {
        SetupOutputBuffer();
        m_bLensRecognised = SendVideoParams(type, position);
    }
    if (IsActive()) {
        m_pEngine->SetZoomLimits(kLeastZoom, kMostZoom);
    } else {
        m_warningSign.BlendWarningSign(m_input.View());
    }
    return IsActive();
}

void PanomorphEngine::TakeFrame(const HostFrame& frame) {
    CopyFrame(frame);
    if (!IsActive()) m_warningSign.BlendWarningSign(m_input.View());
}

void PanomorphEngine::Resize(Size client) {
    const Size size{RoundDownTo4(client.width), RoundDownTo4(client.height)};
    if (!IsValidImageSize(size) || size == m_outputSize) return;
    m_outputSize = size;
    if (!IsActive()) return;
    SetupOutputBuffer();
    m_pEngine->SetOutputVideoParams(&m_bufOut);
}

void PanomorphEngine::Release() {
    m_bLensRecognised = false;
    m_input.Release();
    m_output.Release();
}

void PanomorphEngine::SetVideoParams(ViewType type, CameraPosition position) {
    if (IsActive()) SendVideoParams(type, position);
}

Pose PanomorphEngine::SetPosition(Pose pose, panomorph::PositionMode mode, int view) {
    if (!IsActive()) return {};
    m_bOutputCurrent = false;
    m_pEngine->SetPosition(&pose.pan, &pose.tilt, &pose.zoom, mode, view);
    return pose;
}

Pose PanomorphEngine::GetPosition(int view) const {
    Pose pose;
    if (IsActive()) m_pEngine->GetPosition(&pose.pan, &pose.tilt, &pose.zoom, view);
    return pose;
}

Picture PanomorphEngine::Output() {
    if (!IsActive() || !m_bufOut.pixels) return Input();
    if (!m_bOutputCurrent) m_bOutputCurrent = m_pEngine->Update() == kSuccess;
    if (!m_bOutputCurrent) return Input();
    return {{m_bufOut.pixels, m_outputSize.width, m_outputSize.height}, RowOrder::TopDown};
}

// The engine wants the bottom row first.
void PanomorphEngine::CopyFrame(const HostFrame& frame) {
    m_bOutputCurrent = false;
    const RgbView input = m_input.View();
    const bool flip = !frame.bottomUp;
    if (frame.format == PixelFormat::Rgb24) {
        CopyImageFlip(frame.Rgb(), input, flip);
        return;
    }
    for (int y = 0; y < input.height; ++y) {
        m_pColor.YUY2ToRGB24(frame.Yuy2().Rows(y, 1), input.Rows(flip ? input.height - 1 - y : y, 1));
    }
}

// When memory is short the descriptor has no pixels, which the engine refuses.
void PanomorphEngine::SetupOutputBuffer() {
    m_bOutputCurrent = false;
    const bool fits = m_output.Reserve(kOutputBytesPerPixel * m_outputSize.width * m_outputSize.height);
    m_bufOut = Describe(fits ? m_output.Data() : nullptr, m_outputSize);
}

bool PanomorphEngine::SendVideoParams(ViewType type, CameraPosition position) {
    m_bOutputCurrent = false;
    return m_pEngine->SetVideoParams(&m_bufIn, &m_bufOut, kRgb24, type, position) == kSuccess;
}

}  // namespace orbilens
