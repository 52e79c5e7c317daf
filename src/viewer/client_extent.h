/*
 * Converts a window's client size from SIZE to the renderer's Size.
 */
#pragma once

#include "render/core/geometry.h"
#include "ui/window.h"

namespace orbilens {

inline Size ClientExtent(const ui::Window& window) {
    const SIZE size = window.ClientSize();
    return {size.cx, size.cy};
}

}  // namespace orbilens
