#include "render/cpu/cpu_renderer.h"

namespace orbilens {

bool CpuRenderer::AllocWorkBuffers(const ViewState& view) {
    m_nConvertedSerial.reset();
    return view.m_bRgbInput || m_pRgbFrame.Resize(view.SourceSize());
}

void CpuRenderer::ReleaseCpuBuffers() {
    m_pRgbFrame.Release();
    m_nConvertedSerial.reset();
}

void CpuRenderer::ShowSource(const Frame& frame, const ViewState& view, PictureSink& sink) {
    sink.Show(Tile::Whole, {ToRgb(frame), RowOrder::TopDown}, view);
}

// Empty when memory is short. A frame is converted once, however often it is drawn.
ConstRgbView CpuRenderer::ToRgb(const Frame& frame) {
    if (frame.Format() == PixelFormat::Rgb24) return frame.Rgb();
    if (m_nConvertedSerial != frame.Serial()) {
        m_nConvertedSerial.reset();
        if (!m_pRgbFrame.Resize(frame.Extent())) return {};
        m_pColor.YUY2ToRGB24(frame.Yuy2(), m_pRgbFrame.View());
        m_nConvertedSerial = frame.Serial();
    }
    return m_pRgbFrame.View();
}

}  // namespace orbilens
