// Remapping waits for memory more than it computes: a view walks through the source on curves, which the
// processor's own prefetcher does not foresee.
#pragma once

#include <algorithm>
#include <cstdint>

#include "render/core/remap_table.h"

namespace orbilens {

// Asks for what a kernel will need some time after entry `i` of `count`. Once in four entries is enough.
[[gnu::always_inline]] inline void PrefetchForRemap(const uint8_t* source, int rowBytes,
                                                    const tagRemapEntry* table, int i, int count) {
    constexpr int kSourceLeadEntries = 128;
    constexpr int kTableLeadEntries = 512;

    // A prefetch never faults, so its address may lie outside the buffer, where a pointer may not.
    __builtin_prefetch(
        reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(table + i) + kTableLeadEntries * sizeof *table));

    // Besides a neighbourhood's two rows, the next output row needs the one above or below, as the pan has
    // it.
    const auto ahead =
        reinterpret_cast<uintptr_t>(source + table[std::min(i + kSourceLeadEntries, count - 1)].offset);
#pragma GCC unroll 4
    for (int row = -1; row <= 2; ++row) __builtin_prefetch(reinterpret_cast<void*>(ahead + row * rowBytes));
}

}  // namespace orbilens
