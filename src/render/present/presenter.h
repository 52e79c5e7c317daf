#pragma once

#include "render/present/ddraw_manager.h"
#include "render/present/dib_painter.h"
#include "render/present/picture_sink.h"
#include "ui/window.h"

namespace orbilens {

// Puts the processor's pictures into the viewer's window, or into the camera's node panes.
class Presenter final : public PictureSink {
public:
    explicit Presenter(const ui::Window& window) : m_window(window) {}

    void Show(Tile tile, const Picture& picture, const ViewState& view) override;
    // Draws the box that the user is dragging on top of them.
    void ShowDragBox(const ViewState& view) const;
    void Release();

private:
    // Each half of a pass has drawing objects of its own.
    struct Painters {
        DibPainter m_hDrawDib;
        CZanDDrawManager2 m_DDraw;
    };

    void BlitToWindow(Painters& painters, Tile tile, const Picture& picture, const ViewState& view);
    static void BlitToNodeWindows(Painters& painters, Tile tile, const Picture& picture,
                                  const ViewState& view);

    const ui::Window& m_window;
    Painters m_firstHalf;
    Painters m_secondHalf;
};

}  // namespace orbilens
