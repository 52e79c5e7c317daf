/*
 * Supplies the 256-bit operations from which SimdKernels builds a table of row kernels for AVX2. A
 * register serves as two separate 128-bit lanes, because the shuffles, interleaves and packs used
 * here never carry bytes from one lane to the other. Loads and stores therefore let the caller
 * choose where in memory each lane lies.
 */
#include <immintrin.h>

#include "display/pixels/simd_kernels.h"

namespace display {
namespace {

struct Avx2 {
    static constexpr int kLanes = 2;
    using Words [[gnu::vector_size(kLanes * kLaneBytes)]] = uint16_t;
    using Raw = __m256i;

    static __m128i Lane(const void* bytes) { return _mm_loadu_si128(static_cast<const __m128i*>(bytes)); }
    static Words Repeat(const void* lane) { return Words(_mm256_broadcastsi128_si256(Lane(lane))); }

    // In memory the second lane is `step` bytes behind the first. It is stored last.
    static Words Load(const void* first, int step) {
        return Words(_mm256_setr_m128i(Lane(first), Lane(static_cast<const uint8_t*>(first) + step)));
    }
    static void Store(uint8_t* first, int step, Words a) {
        // With a step below 16 the writes overlap, and the order decides who wins: at a step of
        // 12, bytes 12 to 15 end up with the start of the second lane, not the tail of the first.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(first), _mm256_castsi256_si128(Raw(a)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(first + step), _mm256_extracti128_si256(Raw(a), 1));
    }

    // Loads each half of each lane from at(lane, half). Broadcasts and blends leave the shuffle unit free.
    static Words LoadHalves(auto at) {
        const auto half = [](const void* bytes) { return _mm256_broadcastq_epi64(_mm_loadu_si64(bytes)); };
        // Mask bits select 32-bit elements. 0xcc takes elements 2, 3, 6 and 7, the upper half of
        // each lane, from half 1; 0xf0 then takes elements 4 to 7, the whole second lane, from
        // lane(1).
        const auto lane = [=](int i) { return _mm256_blend_epi32(half(at(i, 0)), half(at(i, 1)), 0xcc); };
        return Words(_mm256_blend_epi32(lane(0), lane(1), 0xf0));
    }

    static Words Shuffle(Words a, Words b) { return Words(_mm256_shuffle_epi8(Raw(a), Raw(b))); }
    static Words InterleaveLow(Words a, Words b) { return Words(_mm256_unpacklo_epi16(Raw(a), Raw(b))); }
    static Words InterleaveHigh(Words a, Words b) { return Words(_mm256_unpackhi_epi16(Raw(a), Raw(b))); }
    static Words PackSigned(Words a, Words b) { return Words(_mm256_packs_epi16(Raw(a), Raw(b))); }
    static Words PackUnsigned(Words a, Words b) { return Words(_mm256_packus_epi16(Raw(a), Raw(b))); }
    static Words MultiplyAddBytes(Words a, Words b) { return Words(_mm256_maddubs_epi16(Raw(a), Raw(b))); }
    static Words MultiplyHigh(Words a, Words b) { return Words(_mm256_mulhi_epi16(Raw(a), Raw(b))); }
    static Words MultiplyHighUnsigned(Words a, Words b) { return Words(_mm256_mulhi_epu16(Raw(a), Raw(b))); }
    static Words MultiplyRounded(Words a, Words b) { return Words(_mm256_mulhrs_epi16(Raw(a), Raw(b))); }
    static Words ShiftRightSigned(Words a, int bits) { return Words(_mm256_srai_epi16(Raw(a), bits)); }
};

}  // namespace

// Being constinit, the table is complete before dynamic initializers run, such as the one that
// picks g_kernels.
constinit const RowKernels kAvx2Kernels = SimdKernels<Avx2>::Table();

}  // namespace display
