/*
 * Overlays a translucent red marker, if bPPTZGroup is set, and then the opaque outline of the
 * mark's box.
 */
#include "render/gpu/gpu_marks.h"

#include "render/gpu/gpu_device.h"

namespace orbilens {

void DrawPointerMark(GpuDevice& device, const ViewState& view, HWND pane, Size area) {
    constexpr uint8_t kFull = 255;
    constexpr uint8_t kMarkerAlpha = 100;

    const PointerMark& mark = view.m_pointerMark;
    if (!mark.IsIn(pane)) return;
    if (view.bPPTZGroup) device.FisheyeV2_DrawBoard(mark.Marker(area), kFull, kMarkerAlpha);

    const Rect box = mark.Box();
    if (box.IsEmpty()) return;
    // Right and bottom are exclusive, so the far lines start one pixel before them: a box from 10
    // to 50 has its right line in column 49.
    for (const Rect& edge : {Rect{box.left, box.top, box.right, box.top + 1},
                             Rect{box.left, box.bottom - 1, box.right, box.bottom},
                             Rect{box.left, box.top, box.left + 1, box.bottom},
                             Rect{box.right - 1, box.top, box.right, box.bottom}}) {
        device.FisheyeV2_DrawBoard(edge, kFull, kFull);
    }
}

}  // namespace orbilens
