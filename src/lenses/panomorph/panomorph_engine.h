#pragma once

#include <memory>
#include <new>

#include "lenses/panomorph/panomorph_settings.h"
#include "lenses/panomorph/warning_sign.h"
#include "panomorph/camera_interface.h"
#include "render/input_frames.h"
#include "render/pixel_tools.h"
#include "render/present/picture_sink.h"

namespace orbilens {

// An object of the engine's library together with the images that it works on. While it is not active, what
// concerns the views does nothing. One thread at a time may use it.
class PanomorphEngine {
public:
    // Takes a frame of a new size and looks for the lens in it. Returns IsActive.
    bool InitCamera(const HostFrame& frame, ViewType type, CameraPosition position);
    // Takes a frame of the size that Input has.
    void TakeFrame(const HostFrame& frame);
    // The output follows the window, as long as that has an area.
    void Resize(Size client);
    void Release();

    bool IsActive() const { return m_bLensRecognised; }
    Size InputSize() const { return m_input.Extent(); }
    Size OutputSize() const { return m_outputSize; }

    void SetVideoParams(ViewType type, CameraPosition position);
    // Returns where the view ended up.
    Pose SetPosition(Pose pose, panomorph::PositionMode mode, int view);
    Pose GetPosition(int view) const;

    // The last frame; unless the engine is active, with the warning sign. Empty before the first.
    Picture Input() const { return {m_input.View(), RowOrder::BottomUp}; }
    // The views of the last frame; without them, Input.
    Picture Output();

private:
    void CopyFrame(const HostFrame& frame);
    void SetupOutputBuffer();
    bool SendVideoParams(ViewType type, CameraPosition position);

    const std::unique_ptr<IMV_CameraInterface> m_pEngine{new (std::nothrow) IMV_CameraInterface};
    const ColorConverter m_pColor;
    WarningSign m_warningSign;

    RgbImage m_input;
    Buffer m_output;
    Size m_outputSize{4, 4};
    IMV_Buffer m_bufIn{};
    IMV_Buffer m_bufOut{};
    bool m_bLensRecognised = false;
    bool m_bOutputCurrent = false;
};

}  // namespace orbilens
