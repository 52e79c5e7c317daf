#pragma once

#include <filesystem>

#include "dll/harness/picture.h"

namespace harness {

// Without compression, and without GDI+, which the library must be seen to start by itself.
void WritePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace harness
