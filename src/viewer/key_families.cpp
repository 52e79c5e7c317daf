#include "viewer/key_families.h"

namespace orbilens {
namespace {

constexpr int kAnyHeight = 0;

struct NamedFamily {
    Size stream;
    const char* lens;
    const char* gpu;
    const char* cpu;
};

constexpr NamedFamily kNamedFamilies[] = {
    {{1280, kAnyHeight}, "1M_", "1MGPU_", ""},
    {{1440, kAnyHeight}, "2M_", "2MGPU_", "2M_"},
    {{2048, 1944}, "3M_", "3MGPU_", "3M_"},
    {{2560, kAnyHeight}, "5M_", "5MGPU_", "5M_"},
};

}  // namespace

KeyPrefixes KeyPrefixesFor(Size stream, int lensType) {
    for (const NamedFamily& family : kNamedFamilies) {
        if (lensType != kGenericLensType && stream.width == family.stream.width &&
            (family.stream.height == kAnyHeight || stream.height == family.stream.height)) {
            return {family.lens, family.gpu, family.cpu};
        }
    }
    const std::string prefix = std::to_string(stream.width) + "_";
    return {prefix, prefix + "GPU_", prefix};
}

}  // namespace orbilens
