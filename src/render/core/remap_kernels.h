// The loops that fill an RGB24 picture from a remap table. They trust their arguments: call them through
// the dispatchers of remap.h.
#pragma once

#include <cstdint>

#include "render/core/remap_table.h"

namespace orbilens {

// Processes outputWidth x outputHeight entries, any count and any alignment. No kernel reads a byte before
// the first or after the last of a neighbourhood, so the source needs no margin. sourceHeight is not used.
using RemapKernelProc = void (*)(const uint8_t* source, uint8_t* destination, const tagRemapEntry* table,
                                 int sourceWidth, int sourceHeight, int outputWidth, int outputHeight);

// Truncates once, after summing the four weighted neighbours.
void RemapBilinear_C(const uint8_t* source, uint8_t* destination, const tagRemapEntry* table, int sourceWidth,
                     int sourceHeight, int outputWidth, int outputHeight);

// These two give the same bits. They truncate each of the four terms, so they come out up to 3 darker.
void RemapBilinear_SSE2(const uint8_t* source, uint8_t* destination, const tagRemapEntry* table,
                        int sourceWidth, int sourceHeight, int outputWidth, int outputHeight);
void RemapBilinear_SSSE3(const uint8_t* source, uint8_t* destination, const tagRemapEntry* table,
                         int sourceWidth, int sourceHeight, int outputWidth, int outputHeight);

// Copies the top-left neighbour and ignores the weights.
void RemapTablePlain(const uint8_t* source, uint8_t* destination, const tagRemapEntry* table, int sourceWidth,
                     int sourceHeight, int outputWidth, int outputHeight);

// The fastest bilinear kernel that this processor runs. Asking is slow in a virtual machine: keep the result.
RemapKernelProc PickRemapKernel();

}  // namespace orbilens
