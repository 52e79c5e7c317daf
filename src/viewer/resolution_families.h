// A camera's lens circle and settings are kept apart by the size of its main stream. Five sensor sizes
// have a family of their own; every other size belongs to the generic one.
#pragma once

#include <string>

#include <orbilens/records.h>

#include "render/core/geometry.h"
#include "render/core/view_types.h"

namespace orbilens {

// The lens type for which no sensor size is a known one.
constexpr int kGenericLensType = 2;

struct ResolutionFamily {
    Size size;                       // the sensor's own; see FindFamily for the heights that count
    FELensCircle FEParams::*circle;  // its place in a lens record
    FELensCircle usualCircle;        // reported for a camera of which nothing is stored
    const char *lensKey, *gpuKey, *cpuKey;
};

inline constexpr ResolutionFamily kFamily1M{
    {1280, 1024}, &FEParams::circle1M, {640, 480, 480, 480}, "1M_", "1MGPU_", ""};
inline constexpr ResolutionFamily kFamily2M{
    {1440, 1376}, &FEParams::circle2M, {688, 720, 688, 688}, "2M_", "2MGPU_", "2M_"};
inline constexpr ResolutionFamily kFamily3M{
    {2048, 1944}, &FEParams::circle3M, {1024, 972, 972, 972}, "3M_", "3MGPU_", "3M_"};
inline constexpr ResolutionFamily kFamily2048{{2048, 1536}, &FEParams::circle2048, {768, 1024, 768, 768},
                                              "2048_",      "2048_GPU_",           "2048_"};
inline constexpr ResolutionFamily kFamily5M{
    {2560, 1920}, &FEParams::circle5M, {1280, 960, 960, 960}, "5M_", "5MGPU_", "5M_"};

// Goes by the width; the height only tells the 3M family from the 2048 one. Null for the generic family.
const ResolutionFamily* FindFamily(Size stream, int lensType = 0);

// What goes in front of a family's keys.
struct KeyPrefixes {
    std::string lens;
    std::string gpu;
    std::string cpu;
};

KeyPrefixes KeyPrefixesFor(Size stream, int lensType);

// A family's circle in a lens record. The generic circle, for a null family, has no Sr but its Lr.
LensCircle RecordCircle(const FEParams& record, const ResolutionFamily* family);
void SetRecordCircle(FEParams& record, const ResolutionFamily* family, const LensCircle& circle);

}  // namespace orbilens
