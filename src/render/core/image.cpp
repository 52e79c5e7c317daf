/*
 * Allocates aligned blocks without throwing and passes them on by move; a null block goes with a
 * capacity of zero, which Reserve relies on.
 */
#include "render/core/image.h"

#include <cstring>
#include <new>
#include <utility>

namespace orbilens {
namespace {

constexpr std::align_val_t kAlignment{16};

}  // namespace

// The emptied buffer must report no capacity, or Reserve would promise room behind a null pointer.
Buffer::Buffer(Buffer&& other) noexcept
    : m_pData(std::move(other.m_pData)), m_nCapacity(std::exchange(other.m_nCapacity, 0)) {}

Buffer& Buffer::operator=(Buffer&& other) noexcept {
    m_pData = std::move(other.m_pData);
    m_nCapacity = std::exchange(other.m_nCapacity, 0);
    return *this;
}

bool Buffer::Reserve(size_t bytes) {
    // A block that is large enough keeps its old content; only a new one is zeroed.
    if (bytes <= m_nCapacity) return true;

    // The old block goes first: the new one may need its address space.
    Release();
    m_pData.reset(static_cast<uint8_t*>(::operator new(bytes, kAlignment, std::nothrow)));
    if (!m_pData) return false;
    std::memset(m_pData.get(), 0, bytes);
    m_nCapacity = bytes;
    return true;
}

void Buffer::Release() {
    m_pData.reset();
    m_nCapacity = 0;
}

void Buffer::Free::operator()(uint8_t* data) const {
    ::operator delete(data, kAlignment);
}

}  // namespace orbilens
