#include "viewer/tool_buttons.h"

#include "resources/resource_ids.h"

namespace orbilens {
namespace {

constexpr struct {
    Tool tool;
    int idle;
    int lit;
    int mask;
    int inset;  // from the window's edge, in pixels
} kButtons[ToolButtons::kCount] = {
    {Tool::ZoomIn, IDB_ZOOM_IN, IDB_ZOOM_IN_ON, IDB_ZOOM_MASK, 0},
    {Tool::ZoomOut, IDB_ZOOM_OUT, IDB_ZOOM_OUT_ON, IDB_ZOOM_MASK, 0},
    {Tool::DragBox, IDB_DRAG_BOX, IDB_DRAG_BOX_ON, IDB_DRAG_BOX_MASK, 6},
};

}  // namespace

void ToolButtons::Attach(HWND dialog, const std::array<int, kCount>& ids) {
    for (size_t i = 0; i < kCount; ++i) m_buttons[i].Subclass(GetDlgItem(dialog, ids[i]));
    Light(Tool::None);
}

void ToolButtons::Place(int width, int top, bool leftEdge) {
    for (size_t i = 0; i < kCount; ++i) {
        const SIZE size = m_buttons[i].ClientSize();
        const int x = leftEdge ? kButtons[i].inset : width - size.cx - kButtons[i].inset;
        SetWindowPos(m_buttons[i].Handle(), nullptr, x, top + static_cast<int>(i) * size.cy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void ToolButtons::Show(bool zoomButtons, bool dragBoxButton) {
    for (size_t i = 0; i < kCount; ++i) {
        ui::SetVisible(m_buttons[i].Handle(),
                       kButtons[i].tool == Tool::DragBox ? dragBoxButton : zoomButtons);
    }
}

void ToolButtons::Light(Tool tool) {
    if (m_lit == tool) return;
    m_lit = tool;
    for (size_t i = 0; i < kCount; ++i) {
        const int face = kButtons[i].tool == tool ? kButtons[i].lit : kButtons[i].idle;
        m_buttons[i].SetSkin(face, face, kButtons[i].mask);
    }
}

int CursorOf(const ViewState& view) {
    switch (view.m_tool) {
        case Tool::ZoomIn: return IDCUR_ZOOM_IN;
        case Tool::ZoomOut: return IDCUR_ZOOM_OUT;
        case Tool::DragBox: return view.m_nModeCode == ViewMode::Single ? IDCUR_DRAG_BOX : IDCUR_ARROW;
        default: return IDCUR_ARROW;
    }
}

}  // namespace orbilens
