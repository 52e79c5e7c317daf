#include "viewer/lens_calibration.h"

#include "viewer/derived_circles.h"

namespace orbilens {

void LensCalibration::Adopt(const LensCircle& circle, Size source) {
    if (source.IsEmpty()) return;
    FillCircleSets(m_FEParams, source, circle);
    {
        // The circle belongs to the stream it was fitted in, and is saved under that stream's size; the
        // record gives the host what it is at the camera's other sizes.
        const auto view = m_state.Edit();
        view->m_StoredCircleCopy = circle;
        view->m_bStoredCircleDirty = true;
        SetMainStreamCircle(*view, circle, source);
        m_FEParams.nMount = static_cast<int>(view->m_nMountType);
    }
    m_host.SendEvent(m_host.Camera(), FE_EVT_FE_PARAMS, sizeof m_FEParams, m_FEParams);
    m_settings.WriteToIni();
}

}  // namespace orbilens
