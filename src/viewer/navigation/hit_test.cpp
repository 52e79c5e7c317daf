#include "viewer/navigation/hit_test.h"

#include <algorithm>

#include "viewer/navigation/node_press.h"

namespace orbilens {
namespace {

// The two paths divide the 360 mode's window a little differently.
int StripTop(const ViewState& view) {
    return view.IsOnGpu() ? 2 * (view.m_nClientH / 3) : view.PanelRefH() * view.m_nClientH / view.RefH();
}

}  // namespace

Quarter QuadHitTest(const ViewState& view, Point point) {
    if (point.x < 0 || point.x > view.m_nClientW || point.y < 0 || point.y > view.m_nClientH)
        return Quarter::None;
    const bool right = 2 * point.x >= view.m_nClientW;
    const Quarter upper = right ? Quarter::UpperRight : Quarter::UpperLeft;
    const Quarter lower = right ? Quarter::LowerRight : Quarter::LowerLeft;
    switch (view.m_nModeCode) {
        case ViewMode::Quad: return 2 * point.y <= view.m_nClientH ? upper : lower;
        case ViewMode::Panorama360: return point.y <= StripTop(view) ? upper : Quarter::None;
        default: return Quarter::None;
    }
}

bool IsInStrip(const ViewState& view, Point point) {
    constexpr int kLowestRefRow = 780;
    return view.m_nModeCode == ViewMode::Panorama360 && point.x >= 0 && point.x <= view.m_nClientW &&
           point.y > StripTop(view) && point.y <= kLowestRefRow * view.m_nClientH / view.RefH();
}

Point FromNodeCanvas(const ViewState& view, Point canvas) {
    // Rounded up, so that the first column and row of a view do not fall to its neighbour.
    const auto scale = [](int value, int from, int to) { return (value * to + from - 1) / from; };
    int x = scale(canvas.x, kNodeCanvas.width, view.m_nClientW);
    // In a narrow window that would carry the left views' last columns across the middle.
    if (2 * canvas.x < kNodeCanvas.width) x = std::min(x, (view.m_nClientW - 1) / 2);
    const bool panorama = view.m_nModeCode == ViewMode::Panorama360;
    const int canvasBorder = panorama ? 2 * (kNodeCanvas.height / 3) : kNodeCanvas.height / 2;
    const int border = panorama ? StripTop(view) : view.m_nClientH / 2;
    if (canvas.y < canvasBorder) return {x, scale(canvas.y, canvasBorder, border)};
    const int below =
        scale(canvas.y - canvasBorder, kNodeCanvas.height - canvasBorder, view.m_nClientH - border - 1);
    return {x, border + 1 + below};
}

}  // namespace orbilens
