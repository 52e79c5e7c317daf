#pragma once

#include <cstdint>
#include <optional>

#include "render/core/image.h"
#include "render/input_frames.h"
#include "render/pixel_tools.h"
#include "render/present/picture_sink.h"
#include "render/view_state.h"

namespace orbilens {

// Draws a viewer's pictures on the processor. Its caller holds m_csViewA.
class CpuRenderer {
public:
    [[nodiscard]] bool AllocWorkBuffers(const ViewState& view);
    void ReleaseCpuBuffers();

    // Shows the whole frame, not dewarped.
    void ShowSource(const Frame& frame, const ViewState& view, PictureSink& sink);

private:
    ConstRgbView ToRgb(const Frame& frame);

    ColorConverter m_pColor;
    RgbImage m_pRgbFrame;
    std::optional<uint32_t> m_nConvertedSerial;  // of the frame in m_pRgbFrame
};

}  // namespace orbilens
