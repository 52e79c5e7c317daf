#pragma once

#include <orbilens/records.h>

#include "render/core/geometry.h"
#include "render/core/view_types.h"

namespace orbilens {

// Enters a circle that was fitted in frames of size `source` into a lens record: as the generic circle,
// as that of the source's own sensor size, and as what it becomes at the same camera's smaller sizes.
// Only the generic circle takes Lr; the others take Sr for both of their radii.
void FillCircleSets(FEParams& record, Size source, const LensCircle& circle);

}  // namespace orbilens
