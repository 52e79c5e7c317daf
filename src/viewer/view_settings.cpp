#include "viewer/view_settings.h"

#include <algorithm>

#include "support/trace.h"
#include "viewer/circle_detection.h"
#include "viewer/resolution_families.h"
#include "viewer/settings_keys.h"

namespace orbilens {
namespace {

// The file holds the circle in the main stream's pixels.
LensCircle CircleToStore(const ViewState& view) {
    const Size stream = view.SettingsSize();
    LensCircle scaled = ScaleCircle(view.m_LensCircle, view.m_fLensScale);
    scaled.Sr = view.m_LensCircle.Sr;
    return scaled.u <= stream.height && scaled.v <= stream.width ? scaled : view.m_LensCircle;
}

bool IsComplete(const LensCircle& circle) {
    return circle.u > 0 && circle.v > 0 && circle.Lr > 0 && circle.Sr > 0;
}

}  // namespace

void ViewSettings::WriteToIni(int nCam) {
    Trace("Zorim_WriteToIni");
    if (!m_frames.IsPrepared() || !m_state.Get().m_bSetUp) return;
    const ViewState view = [this] {
        const auto shared = m_state.Edit();
        if (shared->m_nShowSrc != 0) shared->m_nShowSrc = 2;
        return *shared;
    }();
    // A partner process saves only where its views look, and only when its host asks.
    if (view.m_LensCircle.u <= 0 || view.m_nSrcW <= 0 || view.m_bRemoteRenderer) return;

    const CameraSettingsIni ini = m_host.Ini();
    const IniSection section = ini.Camera(nCam);
    const Size stream = view.SettingsSize();
    const KeyPrefixes prefixes = KeyPrefixesFor(stream, view.m_nLensType);
    WriteLensKeys(section, prefixes.lens, CircleToStore(view));
    if (!view.m_bServedByPartner) WriteViewKeys(section, prefixes, view);
    WriteOptionKeys(section, ini.Global(), view);
    section.SetInt("LastSettingnW", stream.width);
    section.SetInt("LastSettingnH", stream.height);
    for (SettingsClient* client : m_clients) client->OnSettingsWritten(ini, nCam);
    section.SetInt("CurWin_nW", view.m_nClientW);
    section.SetInt("CurWin_nH", view.m_nClientH);
}

LensCircle ViewSettings::ReadToIni(Size stream, std::optional<LensCircle> known) {
    const int nCam = m_host.Camera();
    Trace("Zorim__Readini_nCam=%d_nWidth=%d\n", nCam, stream.width);
    const CameraSettingsIni ini = m_host.Ini();
    const IniSection section = ini.Camera(nCam);

    // Files are slow, so they are read into a copy.
    ViewState stored = m_state.Get();
    const LensCircle circle = ReadLensCircle(section, stream, stored.m_nLensType, known);
    SetMainStreamCircle(stored, circle, stream);
    ReadOptionKeys(section, ini.Global(), stored);
    ReadViewKeys(section, KeyPrefixesFor(stream, stored.m_nLensType), stored);
    {
        const auto view = m_state.Edit();
        CopyStoredState(stored, *view);
        SetMainStreamCircle(*view, circle, stream);
    }
    for (SettingsClient* client : m_clients) client->OnSettingsRead(ini, nCam);
    return circle;
}

LensCircle ViewSettings::ReadLensCircle(const IniSection& section, Size stream, int lensType,
                                        std::optional<LensCircle> known) const {
    const std::string prefix = KeyPrefixesFor(stream, lensType).lens;
    LensCircle circle = ReadLensKeys(section, prefix, {});
    if (!IsComplete(circle)) {
        // In the smallest family one bad value spoils the circle; in the others each key stands alone.
        const LensCircle fallback = known ? *known : DefaultLensCircle(stream);
        circle = ReadLensKeys(section, prefix, fallback);
        if (prefix == kFamily1M.lensKey && !IsComplete(circle)) circle = fallback;
    }
    if (prefix == std::to_string(stream.width) + "_") {
        Trace("Zorim__FE_ReadIni_nCam=%d_u=%d_Lr=%d%s", m_host.Camera(), circle.u, circle.Lr,
              section.Name().c_str());
    }
    return circle;
}

LensCircle ViewSettings::DefaultLensCircle(Size stream) const {
    if (const auto frame = m_frames.Latest()) {
        if (const auto detected = DetectFisheyeCircle(*frame)) {
            Trace("Zorim__Auto_Fit_u!=0 ");
            return ScaleCircle(*detected,
                               static_cast<float>(stream.width) / static_cast<float>(frame->Extent().width));
        }
    }
    Trace("Zorim__Auto_Fit_u==0 ");
    return {.u = stream.height / 2, .v = stream.width / 2, .Lr = stream.width / 2, .Sr = stream.width / 2};
}

LensCircle ScaleCircle(const LensCircle& circle, float factor) {
    const auto scale = [factor](int length) { return Truncate(static_cast<float>(length) * factor); };
    return {scale(circle.u), scale(circle.v), scale(circle.Lr), scale(circle.Sr)};
}

void SetMainStreamCircle(ViewState& view, const LensCircle& circle, Size stream) {
    view.m_nLastSettingW = stream.width;
    view.m_nLastSettingH = stream.height;
    view.m_fLensScale =
        view.m_nSrcW > 0 ? std::max(1.0f, static_cast<float>(stream.width) / static_cast<float>(view.m_nSrcW))
                         : 1;
    const auto reduce = [&view](int length) {
        return Truncate(static_cast<float>(length) / view.m_fLensScale);
    };
    view.m_LensCircle = {reduce(circle.u), reduce(circle.v), reduce(circle.Lr), reduce(circle.Sr)};
}

}  // namespace orbilens
