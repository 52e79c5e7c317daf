/*
 * Converts picture points to the motorised camera's units. The panorama and the fisheye route each
 * work out an angle around the lens and an angle off its axis, and hand both to ToDirection. That
 * scales the first to 1000 pan steps and looks the second up in the lens table for the tilt.
 * Nothing here keeps state, so the functions can be called in any order.
 */
#include "viewer/pptz/pptz_position.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace orbilens {
namespace {

// The lens's image height, for rays that are kDegreesPerEntry apart from its axis outwards.
constexpr double kDegreesPerEntry = 0.905;
// There are 101 entries, so the last stands for 90.5 degrees. Its height of 2.03329 times 475
// gives the highest tilt, 965.
constexpr float kImageHeight[] = {
    0.0f,      0.0208483f, 0.0416986f, 0.062553f, 0.0834133f, 0.104282f, 0.12516f,  0.14605f,  0.166954f,
    0.187873f, 0.208809f,  0.229764f,  0.25074f,  0.271737f,  0.292758f, 0.313804f, 0.334876f, 0.355975f,
    0.377103f, 0.39826f,   0.419448f,  0.440668f, 0.46192f,   0.483206f, 0.504525f, 0.52588f,  0.547271f,
    0.568699f, 0.590163f,  0.611666f,  0.633207f, 0.654787f,  0.676408f, 0.698068f, 0.71977f,  0.741512f,
    0.763296f, 0.785122f,  0.806989f,  0.828898f, 0.850849f,  0.87284f,  0.894871f, 0.916941f, 0.939048f,
    0.96119f,  0.983366f,  1.00557f,   1.02781f,  1.05006f,   1.07234f,  1.09463f,  1.11694f,  1.13924f,
    1.16155f,  1.18384f,   1.20612f,   1.22838f,  1.2506f,    1.27279f,  1.29493f,  1.317f,    1.33902f,
    1.36095f,  1.3828f,    1.40456f,   1.42621f,  1.44774f,   1.46915f,  1.49042f,  1.51155f,  1.53252f,
    1.55332f,  1.57395f,   1.5944f,    1.61465f,  1.6347f,    1.65453f,  1.67414f,  1.69353f,  1.71267f,
    1.73156f,  1.7502f,    1.76857f,   1.78667f,  1.80448f,   1.82201f,  1.83925f,  1.85618f,  1.87279f,
    1.88909f,  1.90507f,   1.92072f,   1.93603f,  1.95099f,   1.96561f,  1.97988f,  1.99378f,  2.00732f,
    2.02049f,  2.03329f};
constexpr size_t kLastEntry = std::size(kImageHeight) - 1;

// 0 for an angle that the table does not reach.
double ImageHeight(double degrees) {
    // More than half the spacing of 0.905, so the reaches of neighbouring entries overlap and no
    // angle falls between them.
    constexpr double kReach = 0.5;  // of an entry, in degrees
    const auto angle = [](size_t i) { return static_cast<float>(kDegreesPerEntry * static_cast<double>(i)); };
    size_t i = 0;
    while (i <= kLastEntry && std::abs(degrees - angle(i)) > kReach) ++i;
    if (i > kLastEntry || degrees < 0) return 0;
    // The last entry has no successor to interpolate towards.
    if (i == kLastEntry) return kImageHeight[kLastEntry];

    // Entry 0 cannot lead to i - 1, as negative angles have returned. For 45 degrees i is 50, at
    // 45.25, so below is 49, at 44.345; part is about 0.72 and the height about 1.066.
    const size_t below = degrees >= angle(i) ? i : i - 1;
    const double part = (degrees - angle(below)) / (angle(below + 1) - angle(below));
    return kImageHeight[below] + (kImageHeight[below + 1] - kImageHeight[below]) * part;
}

// `around` is in tenths of a degree from the left of the picture, `offAxis` in degrees.
PptzDirection ToDirection(int around, double offAxis) {
    constexpr double kZeroOffset = 960;  // to the motorised camera's zero
    constexpr double kTenthsPerStep = 3.6;
    constexpr int kStepsPerTurn = 1000;
    constexpr double kTiltPerHeight = 475;
    // Both ends of a turn agree: 0 gives 266, and 3600 gives 1266, which wraps to 266. The
    // remainder keeps a minus sign, which a negative shift can cause: -1400 gives -122, which
    // becomes 878.
    const int pan = Truncate((around + kZeroOffset) / kTenthsPerStep) % kStepsPerTurn;
    return {pan < 0 ? pan + kStepsPerTurn : pan, Truncate(kTiltPerHeight * ImageHeight(offAxis))};
}

}  // namespace

std::optional<PptzDirection> PptzFrom360View(Mount mount, Size area, Point point) {
    if (area.IsEmpty()) return std::nullopt;
    const bool ground = mount == Mount::Ground;
    const double across = static_cast<double>(ground ? area.width - point.x : point.x) / area.width;

    // The panorama spans 75 of the 90 degrees.
    const double quarterTurn = 1.2 * area.height;
    // On the ground the top edge starts 0.21 of the height down, so the bottom reaches 1.21 / 1.2
    // and needs the cap.
    const double down = std::min(1.0, ((ground ? 0.21 * area.height : 0) + point.y) / quarterTurn);
    // Halfway down a picture 480 high, `down` is 240 / 576 for a ceiling mount, which gives 52
    // degrees; on the ground it is 340.8 / 576, which gives 53. A wall mount stays on the axis at
    // any height.
    const int offAxis = mount == Mount::Wall ? 0 : Truncate((ground ? down : 1 - down) * 900 / 10);
    return ToDirection(Truncate(across * 3600), offAxis);
}

PptzDirection PptzFromPolar(const PolarPoint& polar, int panShift, double rimDegrees) {
    // Added as a double, so a large stored shift cannot overflow the sum.
    return ToDirection(Truncate(static_cast<double>(panShift) + polar.angle),
                       std::min(1.0f, polar.Ratio()) * rimDegrees);
}

int StepPptzZoom(int zoom, int steps, int limit) {
    constexpr int kStep = 50;
    return std::clamp(zoom + kStep * steps, 0, limit);
}

}  // namespace orbilens
