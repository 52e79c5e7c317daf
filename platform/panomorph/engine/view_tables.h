// Fills parts of a remap table with views of a lens. The source has its bottom row first.
#pragma once

#include "panomorph/engine/lens_finder.h"
#include "panomorph/view_types.h"
#include "render/core/remap_table.h"

namespace panomorph {

struct MountedLens {
    Ellipse ellipse;
    CameraPosition position;
};

// Up to 90 degrees across it is a true perspective. Towards 180, which no plane could show, it turns
// stereographic.
void BuildView(orbilens::RemapTable& table, const orbilens::Rect& area, const MountedLens& lens, Pose pose);

// Half a turn around the vertical, with `pan` in its middle.
void BuildPanorama(orbilens::RemapTable& table, const orbilens::Rect& area, const MountedLens& lens,
                   float pan);

}  // namespace panomorph
