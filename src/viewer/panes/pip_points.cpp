/*
 * Stores preset markers in a guarded map keyed by camera and index, with the guard held for one
 * call at a time.
 */
#include "viewer/panes/pip_points.h"

namespace orbilens {

PipPresetPoints g_PipPresetPoints;
Guarded<Point> g_ptPipCanvas;

Point PipPresetPoints::Get(int nCam, int index) {
    // Uses find because operator[] would add an entry for each point asked for.
    const auto points = m_points.Edit();
    const auto found = points->find({nCam, index});
    return found != points->end() ? found->second : Point{};
}

void PipPresetPoints::Set(int nCam, int index, Point point) {
    if (index >= 0 && index < kPerCamera) (*m_points.Edit())[{nCam, index}] = point;
}

void PipPresetPoints::Clear() {
    m_points.Edit()->clear();
}

}  // namespace orbilens
