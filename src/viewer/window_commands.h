// The commands that act on the viewer's window itself. No menu offers them; a host sends them as WM_COMMAND.
#pragma once

#include <windows.h>

#include "viewer/view_modes.h"

namespace orbilens {

// Returns whether `id` is one of them. For the window's own thread.
bool RunWindowCommand(int id, HWND viewer, ViewModes& modes);

}  // namespace orbilens
