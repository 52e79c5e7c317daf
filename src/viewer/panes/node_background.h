#pragma once

#include <windows.h>

#include <atomic>

#include "render/core/geometry.h"
#include "support/handles.h"

namespace orbilens {

constexpr int kNoBackColor = -1;

// What the host wants behind the picture of every node pane, as a COLORREF.
inline std::atomic<int> g_nNodeBackColor = kNoBackColor;

// Returns false, and leaves the area as it is, while there is no such colour.
inline bool FillNodeBackground(HDC dc, Size area) {
    const int colour = g_nNodeBackColor;
    if (colour == kNoBackColor) return false;
    const UniqueBrush brush(CreateSolidBrush(colour & 0xFFFFFF));
    const RECT rect{0, 0, area.width, area.height};
    FillRect(dc, &rect, brush.get());
    return true;
}

}  // namespace orbilens
