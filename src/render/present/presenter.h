#pragma once

#include "render/present/dib_painter.h"
#include "render/present/picture_sink.h"
#include "ui/window.h"

namespace orbilens {

// Puts the processor's pictures into the viewer's window.
class Presenter final : public PictureSink {
public:
    explicit Presenter(const ui::Window& window) : m_window(window) {}

    void Show(Tile tile, const Picture& picture, const ViewState& view) override;
    void Release();

private:
    void BlitToWindow(const Picture& picture, const Rect& destination);

    const ui::Window& m_window;
    DibPainter m_hDrawDib;
};

}  // namespace orbilens
