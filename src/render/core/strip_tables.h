// The remap tables of the panorama strips. Both builders write every entry. They return false, leaving the
// table empty, when there is nothing to build and when there is no memory.
#pragma once

#include "render/core/geometry.h"
#include "render/core/remap_table.h"
#include "render/core/view_types.h"

namespace orbilens {

// The rows of a panorama strip: one for each pixel of the lens radius but the outermost three.
constexpr int StripRows(int lensRadius) {
    return lensRadius > 3 ? lensRadius - 3 : 0;
}

struct RingTableParams {
    Size source;
    LensCircle lens;
    // Ceiling and ground unwrap the circle, centre first, in opposite directions. Wall crops the source.
    Mount type = Mount::Ceiling;
    int startAngle = 0;  // in degrees, once it has been taken modulo outputWidth
    int outputWidth = 0;

    bool operator==(const RingTableParams&) const = default;
};

constexpr int kMinRingSourceWidth = 321;

// Builds outputWidth x StripRows(Lr) entries, and nothing for a source narrower than that.
[[nodiscard]] bool BuildRingUnwrapTable(RemapTable& table, const RingTableParams& params);

// The panorama of a wall mount, around the centre of the lens. Builds outputWidth x (Lr - 1) entries, of
// which the views show the first StripRows(Lr) rows.
[[nodiscard]] bool BuildCurveTable(RemapTable& table, Size source, const LensCircle& lens, int outputWidth);

}  // namespace orbilens
