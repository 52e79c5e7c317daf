// The harness has its own few shapes, so that it knows nothing of the library but its public headers.
#pragma once

#include <ostream>

namespace harness {

struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

// The right and bottom edges lie outside the rectangle.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect Of(Size size) { return {0, 0, size.width, size.height}; }

    constexpr Size Extent() const { return {right - left, bottom - top}; }
    constexpr Point Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr Rect Inset(int by) const { return {left + by, top + by, right - by, bottom - by}; }
    bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, Point point) {
    return out << '(' << point.x << ", " << point.y << ')';
}

inline std::ostream& operator<<(std::ostream& out, Size size) {
    return out << size.width << " x " << size.height;
}

inline std::ostream& operator<<(std::ostream& out, Rect rect) {
    return out << rect.Extent() << " at " << Point{rect.left, rect.top};
}

}  // namespace harness
