#include "render/core/circle_fit.h"

#include <cmath>
#include <cstdlib>

namespace orbilens {
namespace {

constexpr int kLitLevel = 48;

// An edge is this many lit pixels in a row, so that a speck in the surround is not taken for one.
constexpr int kEdgeRun = 3;

// The centre may be off the middle by this part of the width and of the height.
constexpr int kToleranceDivisor = 32;

enum class Side { Left, Right };

// The column in the middle of the first lit run from that side, or 0 without one.
int FindEdge(ConstRgbView image, int y, Side side) {
    const int step = side == Side::Left ? 1 : -1;
    int run = 0;
    for (int x = side == Side::Left ? 0 : image.width - 1; x >= 0 && x < image.width; x += step) {
        const uint8_t* pixel = image.Row(y) + 3 * x;
        run = (pixel[0] + pixel[1] + pixel[2]) / 3 >= kLitLevel ? run + 1 : 0;
        if (run == kEdgeRun) return x - step;
    }
    return 0;
}

int Distance(Point a, Point b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return Truncate(std::sqrt(dx * dx + dy * dy));
}

// y = slope x + intercept
struct Line {
    float slope;
    float intercept;
};

// The perpendicular bisector of a chord that is not horizontal.
Line Bisector(Point a, Point b) {
    const float slope = a.x == b.x ? 0 : -1 / (static_cast<float>(b.y - a.y) / static_cast<float>(b.x - a.x));
    return {slope, static_cast<float>((a.y + b.y) / 2) - slope * static_cast<float>((a.x + b.x) / 2)};
}

}  // namespace

FisheyeCircleFit AutoFitFisheyeCircle(ConstRgbView image) {
    if (image.IsEmpty()) return {};

    const int upperRow = 4 * (image.height / 16), lowerRow = 12 * (image.height / 16);
    const Point upperLeft{FindEdge(image, upperRow, Side::Left), upperRow};
    const Point lowerLeft{FindEdge(image, lowerRow, Side::Left), lowerRow};
    const Point upperRight{FindEdge(image, upperRow, Side::Right), upperRow};

    const Point middle{image.width / 2, image.height / 2};
    const std::optional<Point> found = Circumcentre3(upperLeft, lowerLeft, upperRight);
    const bool accepted = found && std::abs(found->x - middle.x) <= image.width / kToleranceDivisor &&
                          std::abs(found->y - middle.y) <= image.height / kToleranceDivisor;
    const Point centre = accepted ? *found : middle;

    const int radius =
        (Distance(centre, upperLeft) + Distance(centre, lowerLeft) + Distance(centre, upperRight)) / 3;
    const int span = FindEdge(image, centre.y, Side::Right) - FindEdge(image, centre.y, Side::Left);
    return {centre, radius, std::abs(accepted ? span + 2 : span) / 2, accepted};
}

std::optional<Point> Circumcentre3(Point a, Point b, Point c) {
    if (a.y == b.y || b.y == c.y) return std::nullopt;
    const Line first = Bisector(a, b), second = Bisector(b, c);
    const float divisor = second.slope - first.slope;
    if (divisor == 0) return std::nullopt;

    const float x = (first.intercept - second.intercept) / divisor;
    const float y = (second.slope * first.intercept - first.slope * second.intercept) / divisor;
    if (std::abs(x) > INT16_MAX || std::abs(y) > INT16_MAX) return std::nullopt;
    return Point{Truncate(x), Truncate(y)};
}

}  // namespace orbilens
