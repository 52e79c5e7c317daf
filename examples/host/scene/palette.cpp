/*
 * Paints surfaces under a given light and finds the surface back from a pixel's colour. Both
 * directions use kPaints, whose index is the Surface value.
 */
#include "scene/palette.h"

#include <algorithm>

namespace scene {
namespace {

struct Paint {
    const char* name;
    Colour colour;
};

// In the order of Surface.
constexpr Paint kPaints[] = {
    {"none", {0, 0, 0}},         {"north", {222, 78, 72}},     {"east", {96, 184, 88}},
    {"south", {72, 120, 224}},   {"west", {242, 200, 64}},     {"frieze", {44, 168, 172}},
    {"letter", {250, 250, 250}}, {"wainscot", {164, 110, 70}}, {"door", {128, 100, 168}},
    {"floor", {228, 210, 178}},  {"ceiling", {188, 218, 248}}, {"mover", {255, 64, 224}},
};

// What Classify accepts: a paint under any light in this range, off by so many levels.
constexpr float kDimmestLight = 0.55f;
constexpr float kBrightestLight = 1.05f;
constexpr float kToleranceLevels = 14;

float SquaredDistance(Colour colour, Colour paint) {
    const auto dot = [](Colour a, Colour b) {
        return static_cast<float>(a.red * b.red + a.green * b.green + a.blue * b.blue);
    };
    // Finds the light that brings the paint closest to the colour, kept within the accepted range.
    // The paint must not be black, or this divides by zero.
    const float light = std::clamp(dot(colour, paint) / dot(paint, paint), kDimmestLight, kBrightestLight);
    return dot(colour, colour) - 2 * light * dot(colour, paint) + light * light * dot(paint, paint);
}

}  // namespace

const char* NameOf(Surface surface) {
    return kPaints[static_cast<int>(surface)].name;
}

Colour ColourOf(Surface surface, float light) {
    const Colour paint = kPaints[static_cast<int>(surface)].colour;
    // Light in 256ths: at 0.88 the scale is 225, and a level of 222 becomes 195. A light above 1
    // could carry a level past 255.
    const int scale = static_cast<int>(light * 256);
    const auto lit = [scale](uint8_t level) { return static_cast<uint8_t>(level * scale / 256); };
    return {lit(paint.red), lit(paint.green), lit(paint.blue)};
}

Surface Classify(Colour colour) {
    Surface nearest = Surface::None;
    // The squared tolerance is the distance to beat, so a colour that no paint comes near stays
    // None. North at half light, (111, 39, 36), is measured against light 0.55 and still passes
    // with about 151 of 196.
    float least = kToleranceLevels * kToleranceLevels;
    // Starts after None, whose black has no direction to compare.
    for (size_t i = 1; i < std::size(kPaints); ++i) {
        const float distance = SquaredDistance(colour, kPaints[i].colour);
        if (distance < least) {
            least = distance;
            nearest = static_cast<Surface>(i);
        }
    }
    return nearest;
}

}  // namespace scene
