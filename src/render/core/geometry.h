#pragma once

namespace orbilens {

struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;

    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const Size&) const = default;
};

// The right and bottom edges lie outside the rectangle.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect Of(Size size) { return {0, 0, size.width, size.height}; }
    static constexpr Rect At(Point corner, Size size) {
        return {corner.x, corner.y, corner.x + size.width, corner.y + size.height};
    }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr Size Extent() const { return {Width(), Height()}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

// RGB24 rows of such a width fill whole 32-bit words, as the rows of a device-independent bitmap must.
constexpr int RoundDownTo4(int value) {
    return value & ~3;
}
constexpr Size RoundDownTo4(Size size) {
    return {RoundDownTo4(size.width), RoundDownTo4(size.height)};
}

// Truncates toward zero like a cast, but is defined for every value: NaN gives 0 and the rest saturates,
// far enough from the limits of int that sums of a few results stay inside them.
constexpr int Truncate(double value) {
    constexpr int kLimit = 1 << 28;
    if (value != value) return 0;
    return value > kLimit ? kLimit : value < -kLimit ? -kLimit : static_cast<int>(value);
}

// The same place in an area of another size. An empty area has only the origin.
constexpr Point Rescale(Point point, Size from, Size to) {
    if (from.IsEmpty()) return {};
    return {Truncate(static_cast<double>(point.x) * to.width / from.width),
            Truncate(static_cast<double>(point.y) * to.height / from.height)};
}

}  // namespace orbilens
