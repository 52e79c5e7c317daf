// Snapshots of a viewer that shows its frame as it is. They are empty when memory is short.
#pragma once

#include "render/core/image.h"
#include "render/input_frames.h"

namespace orbilens {

// The frame as it fills a window, bottom row first and with both sides cut to multiples of 4.
RgbImage SnapshotOfSource(const Frame& frame, Size window);

// The frame at its own size. RGB24 rows are in the order in which the host delivered them; a YUY2 frame is
// converted, and has its bottom row first like every other snapshot.
RgbImage SnapshotOfInput(const Frame& frame);

}  // namespace orbilens
