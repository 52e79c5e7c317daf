/*
 * Finds the family of a stream size, and from it the key prefixes in the settings and the circle's
 * place in a lens record. A null family selects the generic case in each function.
 */
#include "viewer/resolution_families.h"

namespace orbilens {

const ResolutionFamily* FindFamily(Size stream, int lensType) {
    if (lensType == kGenericLensType) return nullptr;
    // Must come before the widths: 2048x1944 would otherwise be taken for the 2048 family, which
    // accepts any other height.
    if (stream == kFamily3M.size) return &kFamily3M;
    for (const ResolutionFamily* family : {&kFamily1M, &kFamily2M, &kFamily2048, &kFamily5M}) {
        if (stream.width == family->size.width) return family;
    }
    return nullptr;
}

KeyPrefixes KeyPrefixesFor(Size stream, int lensType) {
    if (const ResolutionFamily* family = FindFamily(stream, lensType)) {
        return {family->lensKey, family->gpuKey, family->cpuKey};
    }
    // A generic stream is named by its width alone: 1920 gives "1920_" and "1920_GPU_", so streams
    // of equal width share their keys.
    const std::string prefix = std::to_string(stream.width) + "_";
    return {prefix, prefix + "GPU_", prefix};
}

LensCircle RecordCircle(const FEParams& record, const ResolutionFamily* family) {
    if (!family) return {record.genericU, record.genericV, record.genericLr, record.genericLr};
    const FELensCircle& circle = record.*family->circle;
    return {circle.u, circle.v, circle.Lr, circle.Sr};
}

void SetRecordCircle(FEParams& record, const ResolutionFamily* family, const LensCircle& circle) {
    if (family) {
        record.*family->circle = {circle.u, circle.v, circle.Lr, circle.Sr};
    } else {
        record.genericU = circle.u;
        record.genericV = circle.v;
        record.genericLr = circle.Lr;
    }
}

}  // namespace orbilens
