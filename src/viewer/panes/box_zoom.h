// What a box that the user has drawn does to the single view.
#pragma once

#include <optional>

#include "render/view_state.h"

namespace orbilens {

// How much of its window the box spans, up to 1. A box too narrow to be meant as one has no size.
std::optional<float> BoxRatio(const PointerMark& box);

// Centres the single view on the box and, if that has a size, zooms in on it.
void DragBoxZoom(ViewState& view, const PointerMark& box);

}  // namespace orbilens
