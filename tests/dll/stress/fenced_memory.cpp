/*
 * Gives out blocks that end close to a page without access, and checks their surroundings when
 * they are freed. The whole range is reserved without access, then all but its first and last page
 * is committed. The block's size is kept at the start of the committed part, and the gaps around
 * the block are filled with a known byte. Freeing finds the reservation from the block's address,
 * reads the size and rebuilds the same layout, so both functions have to compute it alike.
 */
#include "dll/stress/fenced_memory.h"

#include <windows.h>

#include <algorithm>

namespace stress {
namespace {

constexpr size_t kPage = 4096;
constexpr BYTE kGapFill = 0xA5;

// The lower fence, the block's size, a gap, the block, a gap of less than the alignment, the upper fence.
struct Layout {
    Layout(void* reservation, size_t bytes)
        : size(reinterpret_cast<size_t*>(static_cast<BYTE*>(reservation) + kPage)),
          first(reinterpret_cast<BYTE*>(size + 1)),
          fence(reinterpret_cast<BYTE*>(size) + Usable(bytes)) {}

    // Rounds up to whole pages: 1 byte takes 4096, and 4000 bytes take 8192, because the overhead
    // pushes them over one page.
    static size_t Usable(size_t bytes) {
        constexpr size_t kOverhead = 128;  // for the size and the alignment
        return (bytes + kOverhead + kPage - 1) / kPage * kPage;
    }

    size_t* size;
    BYTE* first;
    BYTE* fence;
};

bool IsUntouched(const BYTE* from, const BYTE* to) {
    return std::all_of(from, to, [](BYTE value) { return value == kGapFill; });
}

}  // namespace

void* AllocateFenced(size_t bytes, size_t alignment) {
    const size_t usable = Layout::Usable(bytes);
    void* const reservation = VirtualAlloc(nullptr, usable + 2 * kPage, MEM_RESERVE, PAGE_NOACCESS);
    if (!reservation) return nullptr;
    const Layout layout(reservation, bytes);
    if (!VirtualAlloc(layout.size, usable, MEM_COMMIT, PAGE_READWRITE)) {
        VirtualFree(reservation, 0, MEM_RELEASE);
        return nullptr;
    }
    // The size is rounded up to the alignment: 10 bytes aligned to 16 start 16 below the fence and
    // leave a gap of 6.
    BYTE* const block = layout.fence - (bytes + alignment - 1) / alignment * alignment;
    *layout.size = bytes;
    std::fill(layout.first, block, kGapFill);
    std::fill(block + bytes, layout.fence, kGapFill);
    return block;
}

void FreeFenced(void* block) {
    if (!block) return;
    MEMORY_BASIC_INFORMATION region = {};
    // Works for a block of no bytes too: it lies on the upper fence, which belongs to the same
    // reservation.
    VirtualQuery(block, &region, sizeof region);
    // The size's place does not depend on the block's size, so a layout for 0 bytes is enough to
    // find it.
    const size_t bytes = *Layout(region.AllocationBase, 0).size;
    const Layout layout(region.AllocationBase, bytes);
    const BYTE* const start = static_cast<BYTE*>(block);
    if (!IsUntouched(layout.first, start) || !IsUntouched(start + bytes, layout.fence)) {
        RaiseException(EXCEPTION_ARRAY_BOUNDS_EXCEEDED, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    }
    VirtualFree(region.AllocationBase, 0, MEM_RELEASE);
}

}  // namespace stress
