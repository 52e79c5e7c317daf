#include "render/core/remap.h"

#include <algorithm>

namespace orbilens {
namespace {

// Remapping waits for memory more than it computes: a row of a turned view crosses hundreds of source rows,
// on a curve that the processor's own prefetcher does not foresee. So the output is filled in tiles, whose
// pixels lie close together in the source at any angle, and each tile asks for what the next will need.
constexpr int kTileSide = 32;
constexpr size_t kCacheLineBytes = 64;

// A prefetch never faults, so its address may lie outside the buffer, where a pointer may not. These
// functions must be inlined, or the compiler drops their calls as having no effect.
[[gnu::always_inline]] inline void Prefetch(const void* base, size_t offset) {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + offset));
}

// Asks for what row `y` of the coming tiles needs. `entries` and `output` run from the present tile on.
[[gnu::always_inline]] inline void PrefetchNextTiles(std::span<const tagRemapEntry> entries,
                                                     const uint8_t* output, ConstRgbView source, int y) {
    constexpr size_t kEntryBytes = kTileSide * sizeof(tagRemapEntry), kOutputBytes = kTileSide * 3;
    for (size_t i = 0; i < kEntryBytes; i += kCacheLineBytes) Prefetch(entries.data(), 3 * kEntryBytes + i);
    for (size_t i = 0; i < kOutputBytes; i += kCacheLineBytes) Prefetch(output, 2 * kOutputBytes + i);

    // Neighbours share their cache lines, so every fourth entry will do, a different one in each row.
    constexpr int kEvery = 4;
    if (entries.size() < 2 * kTileSide) return;
    for (int i = 0; i < kTileSide; i += kEvery) {
        const size_t offset = entries[kTileSide + i + y % kEvery].offset;
        Prefetch(source.pixels, offset);
        Prefetch(source.pixels, offset + source.RowBytes());
    }
}

}  // namespace

bool RemapTableDispatch(const RemapTable& table, ConstRgbView source, RgbView destination,
                        const RemapOptions& options) {
    return destination.Extent() == table.OutputSize() &&
           RemapTableRowsDispatch(table, 0, source, destination, options);
}

bool RemapTableRowsDispatch(const RemapTable& table, int firstRow, ConstRgbView source, RgbView destination,
                            const RemapOptions& options) {
    if (table.IsEmpty() || source.IsEmpty() || destination.IsEmpty()) return false;
    if (source.Extent() != table.SourceSize() || destination.width != table.OutputSize().width) return false;
    if (firstRow < 0 || firstRow > table.OutputSize().height - destination.height) return false;

    const RemapKernelProc kernel = options.bestQuality ? options.kernel : RemapTablePlain;
    for (int top = 0; top < destination.height; top += kTileSide) {
        const int bottom = std::min(top + kTileSide, destination.height);
        for (int left = 0; left < destination.width; left += kTileSide) {
            const int columns = std::min(kTileSide, destination.width - left);
            for (int y = top; y < bottom; ++y) {
                const auto entries = table.Row(firstRow + y).subspan(left);
                uint8_t* const output =
                    destination.Row(options.flip ? destination.height - 1 - y : y) + 3 * left;
                PrefetchNextTiles(entries, output, source, y);
                kernel(source.pixels, output, entries.data(), source.width, source.height, columns, 1);
            }
        }
    }
    return true;
}

}  // namespace orbilens
