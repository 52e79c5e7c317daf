/*
 * Spreads one fitted lens circle over the fields of a lens record. A table says which circle sets
 * a source size fills, and with what scale or shift. FillCircleSets applies each row that matches,
 * then fills the 640 fields for a source of that width, and in every case the generic circle and
 * the source size.
 */
#include "viewer/derived_circles.h"

namespace orbilens {
namespace {

constexpr int kAnyHeight = 0;

// How a circle at one sensor size gives that at another: scaled, or cropped and so shifted.
struct Derivation {
    Size source;
    FELensCircle FEParams::*set;
    float scale = 1;  // of u and the radius
    float scaleV = 1;
    int shiftU = 0;
    int shiftV = 0;
};

// Rows do not exclude each other: a source 2560 wide matches four of them and fills circle5M,
// circle3M, circle2M and circle1M.
constexpr Derivation kDerivations[] = {
    {{1280, kAnyHeight}, &FEParams::circle1M},
    {{1440, kAnyHeight}, &FEParams::circle2M},
    {{1440, kAnyHeight}, &FEParams::circle1M, 1280.f / 1440, 1200.f / 1376},
    {{2048, 1536}, &FEParams::circle2048},
    {{2048, 1536}, &FEParams::circle3M, 1, 1, 80, -304},
    {{2048, 1536}, &FEParams::circle1M, 1280.f / 1536, 1136.f / 1376},
    {{2048, 1944}, &FEParams::circle3M},
    {{2048, 1944}, &FEParams::circle2M},
    {{2048, 1944}, &FEParams::circle1M, 1200.f / 2048, 1136.f / 1944},
    {{2560, kAnyHeight}, &FEParams::circle5M},
    {{2560, kAnyHeight}, &FEParams::circle3M, 1, 1, 12, -256},
    {{2560, kAnyHeight}, &FEParams::circle2M, 1440.f / 2048, 1376.f / 1944},
    {{2560, kAnyHeight}, &FEParams::circle1M, 1200.f / 2048, 1136.f / 1944},
};

int Scale(int length, float factor) {
    return Truncate(static_cast<float>(length) * factor);
}

}  // namespace

void FillCircleSets(FEParams& record, Size source, const LensCircle& circle) {
    for (const Derivation& rule : kDerivations) {
        if (source.width != rule.source.width ||
            (rule.source.height != kAnyHeight && source.height != rule.source.height))
            continue;
        FELensCircle& set = record.*rule.set;
        // For a source 2560 wide, the circle3M row has scale 1 and shifts of 12 and -256, so u 960
        // becomes 972 and v 1280 becomes 1024.
        set.u = Scale(circle.u, rule.scale) + rule.shiftU;
        set.v = Scale(circle.v, rule.scaleV) + rule.shiftV;
        set.Lr = Scale(circle.Sr, rule.scale);
        if (rule.shiftU == 0) set.Sr = set.Lr;
    }
    if (source.width == 640) {
        record.u640 = circle.u;
        record.v640 = circle.v;
        record.Lr640 = circle.Sr;
    }
    record.genericU = circle.u;
    record.genericV = circle.v;
    record.genericLr = circle.Lr;
    record.nW = source.width;
    record.nH = source.height;
}

}  // namespace orbilens
