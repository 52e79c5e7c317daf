#pragma once

#include <array>
#include <optional>

#include "render/view_state.h"
#include "support/skin_button.h"

namespace orbilens {

// The zoom-in, zoom-out and drag-box buttons of a viewer or of a node pane. For the window's thread only.
class ToolButtons {
public:
    static constexpr size_t kCount = 3;

    // Takes over three buttons of `dialog`, in the order above.
    void Attach(HWND dialog, const std::array<int, kCount>& ids);

    // Stacks them from `top` down along the right edge of a window `width` wide, or along its left edge.
    void Place(int width, int top, bool leftEdge);

    void Show(bool zoomButtons, bool dragBoxButton);

    // Lights the button of that tool, and no other.
    void Light(Tool tool);

private:
    std::array<CSkinButton, kCount> m_buttons;
    std::optional<Tool> m_lit;
};

// The cursor resource that goes with the tool in hand.
int CursorOf(const ViewState& view);

}  // namespace orbilens
