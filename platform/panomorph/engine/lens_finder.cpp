#include "panomorph/engine/lens_finder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace panomorph {
namespace {

using orbilens::ConstRgbView;

constexpr int kScanLines = 48;  // across and down
constexpr int kDarkLevel = 32;  // of the brightest channel; sensor noise stays below it
constexpr int kMinRimPoints = kScanLines;
constexpr double kTrustedShare = 0.75;  // of the rim points
constexpr int kFittingRounds = 8;

// In radii.
constexpr double kRimTolerance = 0.02;
constexpr double kMaxElongation = 2.5;

// From the middle of the image, in halves of its height.
struct Place {
    double x;
    double y;
};
constexpr double kMinRadius = 0.5;

bool IsLit(ConstRgbView image, int x, int y) {
    const uint8_t* const pixel = image.Row(y) + 3 * x;
    return std::max({pixel[0], pixel[1], pixel[2]}) > kDarkLevel;
}

constexpr int ScanLine(int index, int length) {
    return (2 * index + 1) * length / (2 * kScanLines);
}

Place PlaceOf(ConstRgbView image, double x, double y) {
    return {(2 * x - image.width) / image.height, (2 * y - image.height) / image.height};
}

// Negative inside the ellipse.
double RadiiFromRim(const Ellipse& ellipse, Place place) {
    return std::hypot((place.x - ellipse.x) / ellipse.radiusX, (place.y - ellipse.y) / ellipse.radiusY) - 1;
}

// Where each scan line first and last meets light. Light at the image's very edge tells nothing of the rim.
std::span<Place> FindRim(ConstRgbView image, std::array<Place, 4 * kScanLines>& places) {
    size_t count = 0;
    const auto walk = [&](int x, int y, int dx, int dy, int length) {
        int steps = 0;
        while (steps < length && !IsLit(image, x + steps * dx, y + steps * dy)) ++steps;
        const double between = steps - 0.5;
        if (steps > 0 && steps < length) places[count++] = PlaceOf(image, x + between * dx, y + between * dy);
    };
    for (int line = 0; line < kScanLines; ++line) {
        const int x = ScanLine(line, image.width), y = ScanLine(line, image.height);
        walk(0, y, 1, 0, image.width);
        walk(image.width - 1, y, -1, 0, image.width);
        walk(x, 0, 0, 1, image.height);
        walk(x, image.height - 1, 0, -1, image.height);
    }
    return {places.data(), count};
}

// Least squares for a x^2 + b y^2 + c x + d y = 1.
std::optional<Ellipse> Fit(std::span<const Place> rim) {
    constexpr int kUnknowns = 4;
    double rows[kUnknowns][kUnknowns + 1] = {};
    for (const auto [x, y] : rim) {
        const double terms[] = {x * x, y * y, x, y, 1};
        for (int i = 0; i < kUnknowns; ++i) {
            for (int k = 0; k <= kUnknowns; ++k) rows[i][k] += terms[i] * terms[k];
        }
    }
    // Such equations are symmetric and positive, so the elimination need not pick its pivots.
    for (int pivot = 0; pivot < kUnknowns; ++pivot) {
        if (rows[pivot][pivot] < 1e-9) return std::nullopt;
        for (int i = 0; i < kUnknowns; ++i) {
            const double factor = i == pivot ? 0 : rows[i][pivot] / rows[pivot][pivot];
            for (int k = 0; k <= kUnknowns; ++k) rows[i][k] -= factor * rows[pivot][k];
        }
    }
    const auto unknown = [&](int i) { return rows[i][kUnknowns] / rows[i][i]; };
    const double a = unknown(0), b = unknown(1);
    if (a <= 0 || b <= 0) return std::nullopt;
    const double x = -unknown(2) / (2 * a), y = -unknown(3) / (2 * b);
    const double level = 1 + a * x * x + b * y * y;
    return Ellipse{x, y, std::sqrt(level / a), std::sqrt(level / b)};
}

// Each round fits the points that lay nearest to the last ellipse, which sheds those that are not on the rim.
std::optional<Ellipse> FitTrusted(std::span<Place> rim) {
    const std::span<Place> trusted = rim.first(static_cast<size_t>(rim.size() * kTrustedShare));
    // The first guess leaves out the points furthest from the middle, since a caption would outweigh the rim.
    std::ranges::sort(rim, {}, [](Place place) { return std::hypot(place.x, place.y); });
    std::optional<Ellipse> ellipse = Fit(trusted);
    const auto distance = [&](Place place) { return std::abs(RadiiFromRim(*ellipse, place)); };
    for (int round = 0; round < kFittingRounds && ellipse; ++round) {
        std::ranges::sort(rim, {}, distance);
        ellipse = Fit(trusted);
    }
    const auto isOnRim = [&](Place place) { return distance(place) <= kRimTolerance; };
    return ellipse && std::ranges::all_of(trusted, isOnRim) ? ellipse : std::nullopt;
}

bool HasLensShape(const Ellipse& ellipse) {
    const auto [shorter, longer] = std::minmax(ellipse.radiusX, ellipse.radiusY);
    return shorter >= kMinRadius && longer <= kMaxElongation * shorter;
}

bool IsLitOnDark(ConstRgbView image, const Ellipse& ellipse) {
    struct Count {
        int all = 0;
        int lit = 0;
    } inside, outside;
    for (int row = 0; row < kScanLines; ++row) {
        for (int column = 0; column < kScanLines; ++column) {
            const int x = ScanLine(column, image.width), y = ScanLine(row, image.height);
            Count& count = RadiiFromRim(ellipse, PlaceOf(image, x, y)) < 0 ? inside : outside;
            ++count.all;
            count.lit += IsLit(image, x, y);
        }
    }
    return inside.lit > inside.all / 2 && outside.lit < outside.all / 5;
}

}  // namespace

std::optional<Ellipse> FindLensEllipse(ConstRgbView image) {
    if (image.IsEmpty() || std::min(image.width, image.height) < kScanLines) return std::nullopt;
    std::array<Place, 4 * kScanLines> places;
    const std::span<Place> rim = FindRim(image, places);
    if (rim.size() < kMinRimPoints) return std::nullopt;

    const std::optional<Ellipse> found = FitTrusted(rim);
    if (!found || !HasLensShape(*found) || !IsLitOnDark(image, *found)) return std::nullopt;
    const double unit = image.height / 2.0;
    return Ellipse{image.width / 2.0 + found->x * unit, unit + found->y * unit, found->radiusX * unit,
                   found->radiusY * unit};
}

}  // namespace panomorph
