#include "viewer/tracking/target_geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "render/present/tile_layout.h"

namespace orbilens {

std::optional<Target> TargetInStrip(const Rect& reported, Size strip) {
    if (reported.left == 0 || reported.right == 0 ||
        std::abs(int64_t{reported.right} - reported.left) >= strip.width ||
        std::abs(int64_t{reported.bottom} - reported.top) >= strip.height) {
        return std::nullopt;
    }
    const Rect box{std::clamp(reported.left, 0, strip.width), std::clamp(reported.top, 0, strip.height),
                   std::clamp(reported.right, 0, strip.width), std::clamp(reported.bottom, 0, strip.height)};
    if (box.Width() == 0 || box.Height() == 0) return std::nullopt;
    return Target{box, {(box.left + box.right) / 2, (box.top + box.bottom) / 2}};
}

Rect StripInClient(const ViewState& view) {
    if (!view.IsOnGpu()) return TileRect(Tile::Strip, view);
    const int third = view.m_nClientH / 3;
    return Rect::At({0, 2 * third + 1}, {view.m_nClientW, third});
}

Point MapPoint(Point point, const Rect& from, const Rect& to) {
    const auto scale = [](double offset, int fromLength, int toLength) {
        return Truncate(offset * toLength / fromLength);
    };
    return {to.left + scale(point.x - from.left, from.Width(), to.Width()),
            to.top + scale(point.y - from.top, from.Height(), to.Height())};
}

}  // namespace orbilens
