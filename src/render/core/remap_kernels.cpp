/*
 * Holds the two portable kernels, which walk the table in order and write packed three-byte
 * pixels, and picks the bilinear kernel by the processor's features.
 */
#include "render/core/remap_kernels.h"

#include <cpuid.h>

#include <cstring>

namespace orbilens {

void RemapBilinear_C(const uint8_t* source, uint8_t* destination, const tagRemapEntry* table, int sourceWidth,
                     int, int outputWidth, int outputHeight) {
    const int count = outputWidth * outputHeight;
    for (int i = 0; i < count; ++i) {
        const int down = table[i].rowWeight, up = kRemapOne - down;
        const int right = table[i].columnWeight, left = kRemapOne - right;
        const uint8_t* top = source + table[i].offset;
        const uint8_t* bottom = top + 3 * sourceWidth;
        // The four weight products add up to 65536, hence the shift by 16: samples 100 and 200 in
        // both rows with right = 64 give 32000 * 256 >> 16 = 125.
        for (int c = 0; c < 3; ++c) {
            const int sum =
                (top[c] * left + top[3 + c] * right) * up + (bottom[c] * left + bottom[3 + c] * right) * down;
            *destination++ = static_cast<uint8_t>(sum >> 2 * kRemapFractionBits);
        }
    }
}

void RemapTablePlain(const uint8_t* source, uint8_t* destination, const tagRemapEntry* table, int, int,
                     int outputWidth, int outputHeight) {
    const int count = outputWidth * outputHeight;
    // For a count of 0 the final copy would read table[-1].
    if (count <= 0) return;
    // Whole words are quicker to move, and the next pixel covers the byte too many.
    const int last = count - 1;
#pragma GCC unroll 4
    for (int i = 0; i < last; ++i) std::memcpy(destination + 3 * i, source + table[i].offset, 4);
    // No later pixel would cover a fourth byte, which would land past the output's end.
    std::memcpy(destination + 3 * last, source + table[last].offset, 3);
}

RemapKernelProc PickRemapKernel() {
    // If the processor lacks this leaf the zeros remain, which selects the C kernel.
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    __get_cpuid(1, &eax, &ebx, &ecx, &edx);
    if (ecx & bit_SSSE3) return RemapBilinear_SSSE3;
    if (edx & bit_SSE2) return RemapBilinear_SSE2;
    return RemapBilinear_C;
}

}  // namespace orbilens
