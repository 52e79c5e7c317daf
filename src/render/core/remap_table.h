// Every dewarping on the processor is one table lookup per output pixel.
#pragma once

#include <cstdint>
#include <span>

#include "render/core/image.h"

namespace orbilens {

// Source positions are kept in 1/256 pixel.
constexpr int kRemapFractionBits = 8;
constexpr int kRemapOne = 1 << kRemapFractionBits;

// Where one output pixel comes from. The zero entry, which samples the source's first pixel, stands for
// everything outside the lens or the source.
struct tagRemapEntry {
    uint16_t rowWeight = 0;     // of the next row, below kRemapOne
    uint16_t columnWeight = 0;  // of the next column, below kRemapOne
    int32_t offset = 0;         // in bytes, of the top-left pixel of a 2 x 2 neighbourhood

    // The entry of a point that the caller has found to lie inside the source.
    static constexpr tagRemapEntry At(double row, double column, int sourceWidth) {
        const int y = static_cast<int>(row * kRemapOne);
        const int x = static_cast<int>(column * kRemapOne);
        return {static_cast<uint16_t>(y & (kRemapOne - 1)), static_cast<uint16_t>(x & (kRemapOne - 1)),
                ((y >> kRemapFractionBits) * sourceWidth + (x >> kRemapFractionBits)) * 3};
    }

    bool operator==(const tagRemapEntry&) const = default;
};
static_assert(sizeof(tagRemapEntry) == 8);

// One entry per output pixel, top row first. The table remembers which source size its offsets were
// computed for, so that it is never applied to a frame of another size.
class RemapTable {
public:
    // Makes room for a builder, which then writes every entry. Keeps the memory if that is large enough.
    // Sizes that are not valid, a source smaller than a neighbourhood or lack of memory leave it empty.
    [[nodiscard]] bool Resize(Size source, Size output);
    // Empties the table and keeps its memory.
    void Clear() { m_source = m_output = {}; }
    void Release() { *this = {}; }

    bool IsEmpty() const { return !m_buffer.Data() || m_output.IsEmpty(); }
    Size SourceSize() const { return m_source; }
    Size OutputSize() const { return m_output; }

    std::span<tagRemapEntry> Row(int y) { return {RowStart(y), static_cast<size_t>(m_output.width)}; }
    std::span<const tagRemapEntry> Row(int y) const {
        return {RowStart(y), static_cast<size_t>(m_output.width)};
    }

private:
    tagRemapEntry* RowStart(int y) const {
        return reinterpret_cast<tagRemapEntry*>(m_buffer.Data()) + static_cast<size_t>(y) * m_output.width;
    }

    Buffer m_buffer;
    Size m_source;
    Size m_output;
};

}  // namespace orbilens
