#include "viewer/panes/source_geometry.h"

#include <algorithm>
#include <cmath>

namespace orbilens {
namespace {

constexpr double kDegreesPerRadian = 57.295645;

// The copy need not have the source's shape, so in it the lens is an ellipse.
struct OnEllipse {
    double dx, dy;  // from its centre
    double radiusX, radiusY;
};

std::optional<OnEllipse> Locate(const ViewState& view, int reduction, Size area, Point point) {
    if (area.IsEmpty() || view.SourceSize().IsEmpty()) return std::nullopt;
    const double sx = static_cast<double>(view.m_nSrcW) / area.width;
    const double sy = static_cast<double>(view.m_nSrcH) / area.height;
    const LensCircle& lens = view.m_LensCircle;
    const OnEllipse place{point.x - lens.v / reduction / sx, point.y - lens.u / reduction / sy,
                          lens.Lr / reduction / sx, lens.Lr / reduction / sy};
    if (place.radiusX < 1 || place.radiusY < 1) return std::nullopt;
    return place;
}

// Clockwise from the left. A point on an axis begins a quarter, and the centre counts as the left.
double Degrees(double dx, double dy) {
    const double x = std::abs(dx), y = std::abs(dy);
    if (dx >= 0 && dy < 0) return 90 + std::atan2(x, y) * kDegreesPerRadian;
    if (dx > 0) return 180 + std::atan2(y, x) * kDegreesPerRadian;
    if (dy > 0) return 270 + std::atan2(x, y) * kDegreesPerRadian;
    return std::atan2(y, x) * kDegreesPerRadian;
}

std::optional<PolarPoint> ToPolar(const std::optional<OnEllipse>& place) {
    if (!place) return std::nullopt;
    const auto [dx, dy, radiusX, radiusY] = *place;
    // A circle's radius must not lose a pixel to the rounding of sine and cosine.
    constexpr double kRoundingError = 1e-6;
    const double direction = std::atan2(dy, dx);
    const double radius =
        radiusX * radiusY / std::hypot(radiusY * std::cos(direction), radiusX * std::sin(direction));
    return PolarPoint{Truncate(Degrees(dx, dy * radiusX / radiusY) * 10), Truncate(std::hypot(dx, dy)),
                      std::max(1, Truncate(radius + kRoundingError))};
}

}  // namespace

std::optional<PolarPoint> PolarFromViewPoint(const ViewState& view, Size area, Point point) {
    return ToPolar(Locate(view, 1, area, point));
}

std::optional<PolarPoint> PolarFromSourcePoint(const ViewState& view, Size area, Point point) {
    return ToPolar(Locate(view, 2, area, point));
}

std::optional<LensOffset> OffsetFromSourcePoint(const ViewState& view, Size area, Point point) {
    const auto place = Locate(view, 2, area, point);
    if (!place) return std::nullopt;
    return LensOffset{static_cast<float>(std::trunc(place->dx) / std::trunc(place->radiusX)),
                      static_cast<float>(std::trunc(place->dy) / std::trunc(place->radiusY))};
}

}  // namespace orbilens
