// The mouse pointer, in the library's own types.
#pragma once

#include <windows.h>

#include "render/core/geometry.h"
#include "ui/window.h"

namespace orbilens {

inline Point CursorOnScreen() {
    POINT cursor{};
    GetCursorPos(&cursor);
    return {cursor.x, cursor.y};
}

// `resource` is one of the library's IDCUR_* ids.
inline void SetCursorShape(int resource) {
    SetCursor(LoadCursorW(ui::ThisModule(), MAKEINTRESOURCEW(resource)));
}

}  // namespace orbilens
