// Applies a remap table to a frame.
#pragma once

#include "render/core/image.h"
#include "render/core/remap_kernels.h"
#include "render/core/remap_table.h"

namespace orbilens {

struct RemapOptions {
    RemapKernelProc kernel = RemapBilinear_C;  // from PickRemapKernel
    bool bestQuality = true;                   // without it the nearest pixel is copied
    bool flip = false;                         // the destination gets the last row first
};

// Fills a destination of the table's output size. Returns false and writes nothing when the table is empty
// or either image has another size than the table was built for.
bool RemapTableDispatch(const RemapTable& table, ConstRgbView source, RgbView destination,
                        const RemapOptions& options);

// The same for a band of the output: as many rows as the destination has, from the table's row `firstRow`.
// Several threads may each remap a band of one table.
bool RemapTableRowsDispatch(const RemapTable& table, int firstRow, ConstRgbView source, RgbView destination,
                            const RemapOptions& options);

}  // namespace orbilens
