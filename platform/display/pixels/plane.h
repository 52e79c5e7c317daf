#pragma once

#include <cstddef>
#include <cstdint>

#include "render/core/image.h"

namespace display {

using orbilens::ConstRgbView;
using orbilens::ConstYuy2View;
using orbilens::RgbView;
using orbilens::Size;
using orbilens::Yuy2View;

constexpr int kRgbBytes = 3;      // of a pixel
constexpr int kYuy2Bytes = 2;     // of a pixel
constexpr int kRgbPairBytes = 6;  // of two pixels, which share their chroma in YUY2
constexpr int kYuy2PairBytes = 4;

// RGB24 pixels whose rows may have gaps between them: a part of a surface, or a padded bitmap.
template <typename Byte>
struct Plane {
    Byte* pixels = nullptr;
    Size size;
    ptrdiff_t stride = 0;  // bytes from one row to the next

    static constexpr Plane Of(orbilens::ImageView<Byte, kRgbBytes> image) {
        return {image.pixels, image.Extent(), static_cast<ptrdiff_t>(image.RowBytes())};
    }

    constexpr size_t RowBytes() const { return static_cast<size_t>(size.width) * kRgbBytes; }
    constexpr Byte* Row(int y) const { return pixels + stride * y; }
    constexpr Plane UpsideDown() const { return {Row(size.height - 1), size, -stride}; }

    constexpr operator Plane<const Byte>() const { return {pixels, size, stride}; }
};

using RgbPlane = Plane<uint8_t>;
using ConstRgbPlane = Plane<const uint8_t>;

}  // namespace display
