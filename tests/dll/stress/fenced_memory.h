// Memory between two pages that fault when they are touched: what a Windows build has for a sanitizer.
#pragma once

#include <cstddef>

namespace stress {

// A zeroed block that ends as near to the upper page as its alignment allows; null if memory is short.
void* AllocateFenced(size_t bytes, size_t alignment);

// Faults if the gap between the block and either page was written to. Afterwards the block itself faults.
void FreeFenced(void* block);

// What the host hands to the library: not one byte more than it has to.
class FencedBytes {
public:
    explicit FencedBytes(size_t size, size_t alignment = 1)
        : m_data(static_cast<unsigned char*>(AllocateFenced(size, alignment))) {}
    FencedBytes(const FencedBytes&) = delete;
    ~FencedBytes() { FreeFenced(m_data); }

    unsigned char* Data() const { return m_data; }

private:
    unsigned char* const m_data;
};

}  // namespace stress
