// Images that know their size, and the memory behind them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "render/core/geometry.h"

namespace orbilens {

// Whether an image of this size can exist: its bytes, at up to 8 a pixel, can be counted in an int.
constexpr bool IsValidImageSize(Size size) {
    constexpr int kMaxSide = 32767;
    constexpr int64_t kMaxPixels = INT32_MAX / 8;
    return !size.IsEmpty() && size.width <= kMaxSide && size.height <= kMaxSide &&
           int64_t{size.width} * size.height <= kMaxPixels;
}

// Pixels that belong to someone else. Rows follow each other without gaps; the top row comes first unless
// the code that hands the view over says otherwise.
template <typename Byte, int kBytesPerPixel>
struct ImageView {
    Byte* pixels = nullptr;
    int width = 0;
    int height = 0;

    constexpr bool IsEmpty() const { return !pixels || width <= 0 || height <= 0; }
    constexpr Size Extent() const { return {width, height}; }
    constexpr size_t RowBytes() const { return static_cast<size_t>(width) * kBytesPerPixel; }
    constexpr size_t Bytes() const { return RowBytes() * static_cast<size_t>(height); }
    constexpr Byte* Row(int y) const { return pixels + RowBytes() * static_cast<size_t>(y); }
    constexpr ImageView Rows(int first, int count) const { return {Row(first), width, count}; }

    constexpr operator ImageView<const Byte, kBytesPerPixel>() const { return {pixels, width, height}; }
};

using RgbView = ImageView<uint8_t, 3>;  // blue, green, red
using ConstRgbView = ImageView<const uint8_t, 3>;
using Yuy2View = ImageView<uint8_t, 2>;  // Y0 U Y1 V
using ConstYuy2View = ImageView<const uint8_t, 2>;
using BgraView = ImageView<uint8_t, 4>;  // blue, green, red, unused
using ConstBgraView = ImageView<const uint8_t, 4>;

// 16-byte-aligned memory that grows to what is about to be written. Running out of address space is an
// everyday event in a 32-bit host, so it is reported by a result and never thrown.
class Buffer {
public:
    Buffer() = default;
    Buffer(Buffer&& other) noexcept;
    Buffer& operator=(Buffer&& other) noexcept;

    // Makes room for `bytes`. Growing loses the content and leaves zeros; failing leaves the buffer empty.
    [[nodiscard]] bool Reserve(size_t bytes);
    void Release();

    uint8_t* Data() const { return m_pData.get(); }
    size_t Capacity() const { return m_nCapacity; }

private:
    struct Free {
        void operator()(uint8_t* data) const;
    };
    std::unique_ptr<uint8_t, Free> m_pData;
    size_t m_nCapacity = 0;
};

// An image that owns its pixels.
template <int kBytesPerPixel>
class Image {
public:
    // Gives the image this size, keeping its memory if that is large enough. A size that is not valid, or
    // for which there is no memory, leaves it empty.
    [[nodiscard]] bool Resize(Size size) {
        const bool fits = IsValidImageSize(size) &&
                          m_buffer.Reserve(static_cast<size_t>(size.width) * size.height * kBytesPerPixel);
        m_size = fits ? size : Size{};
        return fits;
    }
    void Release() { *this = {}; }

    bool IsEmpty() const { return View().IsEmpty(); }
    Size Extent() const { return m_size; }
    ImageView<uint8_t, kBytesPerPixel> View() { return {m_buffer.Data(), m_size.width, m_size.height}; }
    ImageView<const uint8_t, kBytesPerPixel> View() const {
        return {m_buffer.Data(), m_size.width, m_size.height};
    }

private:
    Buffer m_buffer;
    Size m_size;
};

using RgbImage = Image<3>;
using Yuy2Image = Image<2>;

}  // namespace orbilens
