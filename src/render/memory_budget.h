// Whether one more viewer fits into the address space of a 32-bit host.
#pragma once

#include "render/core/geometry.h"
#include "render/view_state.h"

namespace orbilens {

// What the limit depends on.
struct BudgetCase {
    bool is64BitWindows = false;
    bool hasRenderer = false;  // Direct3D is there, or the viewer renders for another process
    bool gpuPath = false;
    bool rgbInput = false;
    bool playbackHost = false;
};

int MemoryLimitMb(const BudgetCase& budgetCase);
double EstimateViewerMb(Size source);

// Walks the whole address space: for a set-up, never for a frame.
bool IsMemoryOverBudget(const ViewState& view, Size source, bool playbackHost);

}  // namespace orbilens
