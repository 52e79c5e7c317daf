// The SSE2 and SSSE3 kernels. Both take four pixels a step and keep each corner of the neighbourhoods in a
// register of its own, so that blending needs no horizontal additions.
#include <tmmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "render/core/remap_kernels.h"

namespace orbilens {
namespace {

constexpr int kPixelsPerStep = 4;

// A neighbourhood's rows hold 6 bytes and are loaded as 8. The top row is loaded with the 2 bytes after it
// and the bottom row with the 2 before it, so neither load leaves the source.
constexpr int kBottomLead = 2;

// Where the loads of an entry with offset 0 start.
struct SourceRows {
    const uint8_t* top;
    const uint8_t* bottom;
};

using StepProc = void (*)(SourceRows rows, const tagRemapEntry* entries, uint8_t* destination);

[[gnu::target("sse2")]] inline __m128i LoadEntryPair(const tagRemapEntry* entries) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries));
}

// One row of the neighbourhoods of two entries.
[[gnu::target("sse2")]] inline __m128i LoadRowPair(const uint8_t* row, const tagRemapEntry* entries) {
    return _mm_unpacklo_epi64(_mm_loadu_si64(row + entries[0].offset),
                              _mm_loadu_si64(row + entries[1].offset));
}

// Every argument holds eight 16-bit values. A sample times a row weight fits 16 bits exactly.
[[gnu::target("sse2")]] inline __m128i Blend(__m128i topLeft, __m128i topRight, __m128i bottomLeft,
                                             __m128i bottomRight, __m128i down, __m128i right) {
    const __m128i one = _mm_set1_epi16(kRemapOne);
    const __m128i up = _mm_sub_epi16(one, down);
    const __m128i left = _mm_sub_epi16(one, right);
    const __m128i top = _mm_add_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(topLeft, up), left),
                                      _mm_mulhi_epu16(_mm_mullo_epi16(topRight, up), right));
    const __m128i bottom = _mm_add_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(bottomLeft, down), left),
                                         _mm_mulhi_epu16(_mm_mullo_epi16(bottomRight, down), right));
    return _mm_add_epi16(top, bottom);
}

// The 32 bits that start at byte kFirst of each of four 64-bit values.
template <int kFirst>
[[gnu::target("sse2")]] inline __m128i Gather32(__m128i first, __m128i second) {
    constexpr int kHalf = kFirst / 4, kShift = kFirst % 4 * 8;
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(_mm_srli_epi64(first, kShift)),
                                           _mm_castsi128_ps(_mm_srli_epi64(second, kShift)),
                                           _MM_SHUFFLE(2 + kHalf, kHalf, 2 + kHalf, kHalf)));
}

// Copies one half of every 32-bit value over the other.
template <int kHalf>
[[gnu::target("sse2")]] inline __m128i Spread16(__m128i values) {
    constexpr int kOrder = _MM_SHUFFLE(2 + kHalf, 2 + kHalf, kHalf, kHalf);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(values, kOrder), kOrder);
}

// Without byte shuffles a pixel stays in its 32 bits, and even and odd bytes are blended in turn.
[[gnu::target("sse2")]] inline void StepSse2(SourceRows rows, const tagRemapEntry* entries,
                                             uint8_t* destination) {
    const __m128i weights = Gather32<0>(LoadEntryPair(entries), LoadEntryPair(entries + 2));
    const __m128i down = Spread16<0>(weights), right = Spread16<1>(weights);

    const __m128i top01 = LoadRowPair(rows.top, entries), top23 = LoadRowPair(rows.top, entries + 2);
    const __m128i low01 = LoadRowPair(rows.bottom, entries), low23 = LoadRowPair(rows.bottom, entries + 2);
    const __m128i topLeft = Gather32<0>(top01, top23);
    const __m128i topRight = Gather32<3>(top01, top23);
    const __m128i bottomLeft = Gather32<kBottomLead>(low01, low23);
    const __m128i bottomRight = Gather32<kBottomLead + 3>(low01, low23);

    const __m128i evenBytes = _mm_set1_epi16(0xFF);
    const __m128i blueRed = Blend(topLeft & evenBytes, topRight & evenBytes, bottomLeft & evenBytes,
                                  bottomRight & evenBytes, down, right);
    const __m128i green = Blend(_mm_srli_epi16(topLeft, 8), _mm_srli_epi16(topRight, 8),
                                _mm_srli_epi16(bottomLeft, 8), _mm_srli_epi16(bottomRight, 8), down, right);
    const __m128i pixels = blueRed | _mm_slli_epi16(green, 8);

    // Squeezes out every fourth byte: first within each half of the register, then between the halves.
    const __m128i firstPixel = _mm_set1_epi64x(0xFFFFFF);
    const __m128i pairs =
        (pixels & firstPixel) | (_mm_srli_epi64(pixels, 8) & _mm_slli_epi64(firstPixel, 24));
    const __m128i secondPair = _mm_srli_si128(pairs, 8);
    _mm_storeu_si64(destination, pairs | _mm_slli_epi64(secondPair, 48));
    _mm_storeu_si32(destination + 8, _mm_srli_epi64(secondPair, 16));
}

// Widens the pixel at byte kFirst of both halves of a row pair to 16 bits a channel.
template <char kFirst>
[[gnu::target("ssse3")]] inline __m128i WidenCorner(__m128i rowPair) {
    return _mm_shuffle_epi8(rowPair, _mm_setr_epi8(kFirst, -1, kFirst + 1, -1, kFirst + 2, -1, kFirst + 8, -1,
                                                   kFirst + 9, -1, kFirst + 10, -1, -1, -1, -1, -1));
}

// Repeats the weight at byte kByte of two entries for each channel of their pixels.
template <char kByte>
[[gnu::target("ssse3")]] inline __m128i SpreadWeight(__m128i entryPair) {
    return _mm_shuffle_epi8(entryPair, _mm_setr_epi8(kByte, -1, kByte, -1, kByte, -1, kByte + 8, -1,
                                                     kByte + 8, -1, kByte + 8, -1, -1, -1, -1, -1));
}

[[gnu::target("ssse3")]] inline __m128i BlendPair(SourceRows rows, const tagRemapEntry* entries) {
    const __m128i pair = LoadEntryPair(entries);
    const __m128i top = LoadRowPair(rows.top, entries), bottom = LoadRowPair(rows.bottom, entries);
    return Blend(WidenCorner<0>(top), WidenCorner<3>(top), WidenCorner<kBottomLead>(bottom),
                 WidenCorner<kBottomLead + 3>(bottom), SpreadWeight<offsetof(tagRemapEntry, rowWeight)>(pair),
                 SpreadWeight<offsetof(tagRemapEntry, columnWeight)>(pair));
}

[[gnu::target("ssse3")]] inline void StepSsse3(SourceRows rows, const tagRemapEntry* entries,
                                               uint8_t* destination) {
    const __m128i pairs = _mm_packus_epi16(BlendPair(rows, entries), BlendPair(rows, entries + 2));
    const __m128i pixels =
        _mm_shuffle_epi8(pairs, _mm_setr_epi8(0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, -1, -1, -1, -1));
    _mm_storeu_si64(destination, pixels);
    _mm_storeu_si32(destination + 8, _mm_srli_si128(pixels, 8));
}

// Inlined into each kernel, whose instruction set then lets the step be inlined too.
template <StepProc Step>
[[gnu::always_inline]] inline void RemapInSteps(const uint8_t* source, uint8_t* destination,
                                                const tagRemapEntry* table, int sourceWidth, int count) {
    if (count <= 0) return;
    const int rowBytes = 3 * sourceWidth;
    const SourceRows rows{source, source + rowBytes - kBottomLead};

    int i = 0;
    for (; i + kPixelsPerStep <= count; i += kPixelsPerStep) {
        Step(rows, table + i, destination + 3 * i);
    }

    // The last few entries take a padded step, so a pixel's value does not depend on where a run ends.
    if (i == count) return;
    tagRemapEntry entries[kPixelsPerStep];
    uint8_t pixels[3 * kPixelsPerStep];
    std::copy(table + i, table + count, entries);
    Step(rows, entries, pixels);
    std::memcpy(destination + 3 * i, pixels, 3 * (count - i));
}

}  // namespace

[[gnu::target("sse2"), gnu::flatten]] void RemapBilinear_SSE2(const uint8_t* source, uint8_t* destination,
                                                              const tagRemapEntry* table, int sourceWidth,
                                                              int, int outputWidth, int outputHeight) {
    RemapInSteps<StepSse2>(source, destination, table, sourceWidth, outputWidth * outputHeight);
}

[[gnu::target("ssse3"), gnu::flatten]] void RemapBilinear_SSSE3(const uint8_t* source, uint8_t* destination,
                                                                const tagRemapEntry* table, int sourceWidth,
                                                                int, int outputWidth, int outputHeight) {
    RemapInSteps<StepSsse3>(source, destination, table, sourceWidth, outputWidth * outputHeight);
}

}  // namespace orbilens
