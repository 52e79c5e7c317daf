// Linked into the fenced copies of the DLLs only. Pixel memory is all that they allocate with an alignment.
#include <new>

#include "dll/stress/fenced_memory.h"

void* operator new(size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return stress::AllocateFenced(bytes, static_cast<size_t>(alignment));
}

void operator delete(void* block, std::align_val_t) noexcept {
    stress::FreeFenced(block);
}
