/*
 * Makes source pictures and reads positions back out of what a viewer shows. CodedPicture writes
 * each pixel's column into red and its row into green, and SourcePointAt reverses that;
 * FindSurface locates a surface of the room scene instead.
 */
#include "dll/harness/patterns.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dll/harness/video_range.h"

namespace harness {
namespace {

// The code keeps clear of the ends of the scale, where YUY2 clips.
constexpr int kCodeLow = 16;
// Levels run from 16 to 240. Column 100 of 640 becomes 16 + 35 = 51, and Decode turns 51 back into
// 100. A level covers almost three columns at that width, so other columns may come back slightly
// off.
constexpr double kCodeSpan = 224;
constexpr int kCodeBlue = 240;
constexpr int kCodeBlueTolerance = 7;

int Encode(int position, int length) {
    return kCodeLow + static_cast<int>(kCodeSpan * position / length + 0.5);
}

int Decode(double level, int length) {
    return static_cast<int>(std::lround((level - kCodeLow) / kCodeSpan * length));
}

}  // namespace

FELensCircle LensCircle(Size source) {
    // Leaves a narrow margin around the circle: 640x480 gives a radius of 235 about column 320,
    // row 240.
    const int radius = std::min(source.width, source.height) * 49 / 100;
    return {.u = source.height / 2, .v = source.width / 2, .Lr = radius, .Sr = radius};
}

scene::Camera RoomCamera(int mount, Size size, Form form) {
    const FELensCircle circle = LensCircle(size);
    return scene::Camera({.mount = static_cast<scene::Mount>(mount),
                          .width = size.width,
                          .height = size.height,
                          .circle = {.column = circle.v, .row = circle.u, .radius = circle.Lr},
                          .format = static_cast<scene::Format>(form.format),
                          .bottomUp = form.bottomUp,
                          .smooth = false});
}

Picture RoomPicture(int mount, Size size) {
    return Picture::FromRgb24(RoomCamera(mount, size, kRgb24).Frame(0).data(), size);
}

Patch FindSurface(const Picture& picture, scene::Surface surface) {
    int64_t count = 0;
    int64_t sumX = 0;
    int64_t sumY = 0;
    for (int y = 0; y < picture.Extent().height; ++y) {
        for (int x = 0; x < picture.Extent().width; ++x) {
            const Color color = picture.At({x, y});
            if (scene::Classify({color.red, color.green, color.blue}) != surface) continue;
            ++count;
            sumX += x;
            sumY += y;
        }
    }
    // Without a match there is no centre to divide out, and the patch stays at its defaults.
    if (count == 0) return {};
    return {static_cast<double>(count) / picture.Pixels().size(),
            {static_cast<int>(sumX / count), static_cast<int>(sumY / count)}};
}

Picture CodedPicture(Size size) {
    return {size, [&](Point point) {
                return Rgb(Encode(point.x, size.width), Encode(point.y, size.height), kCodeBlue);
            }};
}

std::optional<Point> SourcePointAt(const Picture& shown, Point point, Size source) {
    // The blue tells whether the colours have come through the narrow range.
    for (const Color color : {shown.At(point), Widened(shown.At(point))}) {
        // The first reading whose blue is within 7 of 240 wins, the colour as shown before the
        // widened one. If neither fits, the pixel does not come from the coded picture.
        if (std::abs(color.blue - kCodeBlue) > kCodeBlueTolerance) continue;
        return Point{Decode(color.red, source.width), Decode(color.green, source.height)};
    }
    return std::nullopt;
}

}  // namespace harness
