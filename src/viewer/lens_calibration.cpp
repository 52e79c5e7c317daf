#include "viewer/lens_calibration.h"

#include "viewer/derived_circles.h"

namespace orbilens {

void LensCalibration::Adopt(const LensCircle& circle, Size source) {
    if (source.IsEmpty()) return;
    FillCircleSets(m_FEParams, source, circle);
    {
        // Even a circle fitted in a smaller stream is kept for the main one, which would else undo it.
        const auto view = m_state.Edit();
        const Size stream = view->SettingsSize();
        view->m_StoredCircleCopy =
            ScaleCircle(circle, static_cast<float>(stream.width) / static_cast<float>(source.width));
        view->m_bStoredCircleDirty = true;
        SetMainStreamCircle(*view, view->m_StoredCircleCopy, stream);
        m_FEParams.nMount = static_cast<int>(view->m_nMountType);
    }
    m_settings.WriteToIni();
    m_host.SendEvent(m_host.Camera(), FE_EVT_FE_PARAMS, sizeof m_FEParams, m_FEParams);
}

}  // namespace orbilens
