#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

struct Size {
    int width = 0;
    int height = 0;
};

// Blue, green and red; the top row comes first, and rows follow each other without gaps.
struct Picture {
    static constexpr size_t kBytesPerPixel = 3;

    Picture() = default;
    explicit Picture(Size extent) : size(extent), bytes(RowBytes() * extent.height) {}

    size_t RowBytes() const { return kBytesPerPixel * size.width; }
    uint8_t* Row(int y) { return bytes.data() + RowBytes() * y; }
    const uint8_t* Row(int y) const { return bytes.data() + RowBytes() * y; }

    Size size;
    std::vector<uint8_t> bytes;
};

}  // namespace host
