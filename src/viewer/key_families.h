// A camera's settings are kept apart by the size of its main stream.
#pragma once

#include <string>

#include "render/core/geometry.h"

namespace orbilens {

// The lens type for which no sensor size is a known one.
constexpr int kGenericLensType = 2;

// What goes in front of a family's keys.
struct KeyPrefixes {
    std::string lens;
    std::string gpu;
    std::string cpu;
};

KeyPrefixes KeyPrefixesFor(Size stream, int lensType);

}  // namespace orbilens
