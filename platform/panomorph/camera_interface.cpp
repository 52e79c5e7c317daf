/*
 * Stands between the exported class and Engine: it checks pointers and the pixel format, turns
 * buffer descriptors into views and the engine's answers into status codes. A descriptor that
 * fails the checks becomes an empty view, which the engine refuses like any other unusable image.
 * The state lives in the engine, so the order of calls matters: find the lens, set the images,
 * then update.
 */
#include "panomorph/camera_interface.h"

#include <new>

#include "panomorph/engine/engine.h"

using namespace panomorph;

namespace {

// Empty for a descriptor that makes no sense.
orbilens::RgbView ViewOf(const IMV_Buffer* buffer) {
    if (!buffer || buffer->xOffset != 0 || buffer->yOffset != 0 || buffer->width != buffer->frameWidth ||
        buffer->height != buffer->frameHeight) {
        return {};
    }
    const orbilens::RgbView view{buffer->pixels, static_cast<int>(buffer->width),
                                 static_cast<int>(buffer->height)};
    return orbilens::IsValidImageSize(view.Extent()) ? view : orbilens::RgbView{};
}

uint32_t StatusOf(bool succeeded) {
    return succeeded ? kSuccess : kRefused;
}

}  // namespace

IMV_CameraInterface::IMV_CameraInterface() : m_pEngine(new (std::nothrow) Engine) {}

IMV_CameraInterface::~IMV_CameraInterface() {
    delete m_pEngine;
}

uint32_t IMV_CameraInterface::CheckCameraType(const IMV_Buffer* input, uint32_t format) {
    if (!m_pEngine || format != kRgb24) return kRefused;
    return m_pEngine->FindLens(ViewOf(input)) ? kSuccess : kUnknownLens;
}

uint32_t IMV_CameraInterface::SetVideoParams(const IMV_Buffer* input, const IMV_Buffer* output,
                                             uint32_t format, ViewType type, CameraPosition position) {
    // The chain stops at the first refusal, and what came before it stays in force: a bad output
    // still leaves the new layout and input set.
    return StatusOf(m_pEngine && format == kRgb24 && m_pEngine->SetLayout(type, position) &&
                    m_pEngine->SetInput(ViewOf(input)) && m_pEngine->SetOutput(ViewOf(output)));
}

uint32_t IMV_CameraInterface::SetOutputVideoParams(const IMV_Buffer* output) {
    return StatusOf(m_pEngine && m_pEngine->SetOutput(ViewOf(output)));
}

uint32_t IMV_CameraInterface::SetZoomLimits(float least, float most) {
    return StatusOf(m_pEngine && m_pEngine->SetZoomLimits({least, most}));
}

uint32_t IMV_CameraInterface::SetPosition(float* pan, float* tilt, float* zoom, PositionMode mode, int view) {
    if (!m_pEngine || !pan || !tilt || !zoom) return kRefused;
    // A view that does not exist gives a zero pose here, and Aim then refuses it. Every mode but
    // kRelative counts as absolute.
    const Pose from = mode == kRelative ? m_pEngine->PoseOf(view).value_or(Pose{}) : Pose{};
    if (!m_pEngine->Aim(view, {from.pan + *pan, from.tilt + *tilt, from.zoom + *zoom})) return kRefused;
    // Aim may have limited the pose, so it is read back: under a ceiling, tilt 0 at zoom 90
    // returns as -36.
    return GetPosition(pan, tilt, zoom, view);
}

uint32_t IMV_CameraInterface::GetPosition(float* pan, float* tilt, float* zoom, int view) const {
    const auto pose = m_pEngine ? m_pEngine->PoseOf(view) : std::nullopt;
    if (!pose || !pan || !tilt || !zoom) return kRefused;
    *pan = pose->pan;
    *tilt = pose->tilt;
    *zoom = pose->zoom;
    return kSuccess;
}

uint32_t IMV_CameraInterface::Update() {
    return StatusOf(m_pEngine && m_pEngine->Draw());
}
