/*
 * Keeps the field of view in the camera's section and in the global one. Saving writes the angle
 * to both, so an RGB24 stream of a camera with no value of its own starts with the angle last
 * saved for any camera.
 */
#include "lenses/wide_angle/fov_settings.h"

namespace orbilens {
namespace {

constexpr char kFovKey[] = "FOV";
constexpr char kApplyAllKey[] = "FOV_ApplyAll";
constexpr int kUnset = -1;

}  // namespace

void FovSettings::LoadApplyAll() const {
    g_bFovApplyAll = m_global.GetInt(kApplyAllKey, 0) != 0;
}

int FovSettings::InForce(bool applyAll) const {
    // A missing value gives the default here, even if the other section has one.
    const int fov = (applyAll ? m_global : m_camera).GetInt(kFovKey, kUnset);
    return fov == kUnset ? kDefaultFov : ClampFov(fov);
}

int FovSettings::ForFirstFrame(PixelFormat format) const {
    if (format == PixelFormat::Rgb24) return ClampFov(OwnOrGlobal(kUnset));
    LoadApplyAll();
    return InForce(g_bFovApplyAll);
}

int FovSettings::ForHost() const {
    return OwnOrGlobal(kDefaultFov);
}

void FovSettings::SaveFov(int fov) const {
    m_camera.SetInt(kFovKey, fov);
    m_global.SetInt(kFovKey, fov);
    m_global.SetInt(kApplyAllKey, g_bFovApplyAll);
}

int FovSettings::OwnOrGlobal(int fallback) const {
    const int own = m_camera.GetInt(kFovKey, fallback);
    return own == kUnset ? m_global.GetInt(kFovKey, kDefaultFov) : own;
}

}  // namespace orbilens
