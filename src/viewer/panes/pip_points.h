// Marker points of the picture-in-picture that guard tours keep. All are in units of the 768 x 420 canvas.
#pragma once

#include <map>
#include <utility>

#include "render/core/geometry.h"
#include "support/lock.h"

namespace orbilens {

// The marker of each guard-tour preset, by camera and by the preset's place in its list. May be used on
// any thread.
class PipPresetPoints {
public:
    static constexpr int kPerCamera = 256;

    // (0, 0) for a point that was never set.
    Point Get(int nCam, int index);
    // Ignores a place that does not exist.
    void Set(int nCam, int index, Point point);
    void Clear();

private:
    Guarded<std::map<std::pair<int, int>, Point>> m_points;
};

extern PipPresetPoints g_PipPresetPoints;

// The last press in any picture-in-picture window.
extern Guarded<Point> g_ptPipCanvas;

}  // namespace orbilens
