#include "render/present/presenter.h"

namespace orbilens {

void Presenter::Show(Tile tile, const Picture& picture, const ViewState& view) {
    if (tile == Tile::Whole) BlitToWindow(picture, Rect::Of(view.ClientSize()));
}

void Presenter::Release() {
    m_hDrawDib.Release();
}

void Presenter::BlitToWindow(const Picture& picture, const Rect& destination) {
    m_hDrawDib.Draw(m_window.Handle(), destination, picture);
}

}  // namespace orbilens
