/*
 * Binds the shared kernel template to SSSE3. Ssse3 wraps one intrinsic per operation, and
 * SimdKernels builds the row functions of the table from them. Values travel as Words, on which
 * the template uses plain operators, and turn into Raw just for an intrinsic.
 */
#include <immintrin.h>

#include "display/pixels/simd_kernels.h"

namespace display {
namespace {

struct Ssse3 {
    static constexpr int kLanes = 1;
    using Words [[gnu::vector_size(kLanes * kLaneBytes)]] = uint16_t;
    using Raw = __m128i;

    static Words Repeat(const void* lane) { return Words(_mm_loadu_si128(static_cast<const Raw*>(lane))); }
    // The unnamed number is the distance between the bytes of neighbouring lanes, which a single
    // lane has no use for.
    static Words Load(const void* first, int) { return Repeat(first); }
    static void Store(uint8_t* first, int, Words a) {
        _mm_storeu_si128(reinterpret_cast<Raw*>(first), Raw(a));
    }
    static Words LoadHalves(auto at) {
        return Words(_mm_unpacklo_epi64(_mm_loadu_si64(at(0, 0)), _mm_loadu_si64(at(0, 1))));
    }

    static Words Shuffle(Words a, Words b) { return Words(_mm_shuffle_epi8(Raw(a), Raw(b))); }
    static Words InterleaveLow(Words a, Words b) { return Words(_mm_unpacklo_epi16(Raw(a), Raw(b))); }
    static Words InterleaveHigh(Words a, Words b) { return Words(_mm_unpackhi_epi16(Raw(a), Raw(b))); }
    static Words PackSigned(Words a, Words b) { return Words(_mm_packs_epi16(Raw(a), Raw(b))); }
    // Reads its input as signed and clamps it to 0..255: a level of -5 becomes 0, and 300 becomes
    // 255.
    static Words PackUnsigned(Words a, Words b) { return Words(_mm_packus_epi16(Raw(a), Raw(b))); }
    // The operands can't be exchanged: the bytes of `a` count as unsigned, those of `b` as signed.
    static Words MultiplyAddBytes(Words a, Words b) { return Words(_mm_maddubs_epi16(Raw(a), Raw(b))); }
    static Words MultiplyHigh(Words a, Words b) { return Words(_mm_mulhi_epi16(Raw(a), Raw(b))); }
    static Words MultiplyHighUnsigned(Words a, Words b) { return Words(_mm_mulhi_epu16(Raw(a), Raw(b))); }
    static Words MultiplyRounded(Words a, Words b) { return Words(_mm_mulhrs_epi16(Raw(a), Raw(b))); }
    static Words ShiftRightSigned(Words a, int bits) { return Words(_mm_srai_epi16(Raw(a), bits)); }
};

}  // namespace

constinit const RowKernels kSsse3Kernels = SimdKernels<Ssse3>::Table();

}  // namespace display
