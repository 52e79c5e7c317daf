/*
 * Decides whether another viewer would push the process past a limit on its address space. The
 * space in use is measured, the new viewer's share is estimated from the source size, and the
 * limit is chosen by Windows, renderer and input; all three are in megabytes.
 */
#include "render/memory_budget.h"

#include <windows.h>

#include <cstdint>

#include "render/gpu/fisheye_v2.h"
#include "support/module.h"

namespace orbilens {
namespace {

// Reserved and committed alike. A 32-bit Wine reports the free space that it has not set aside for itself as
// reserved, often more than a gigabyte; unlike a true reservation, that has a protection.
bool IsInUse(const MEMORY_BASIC_INFORMATION& region) {
    return region.State == MEM_COMMIT || (region.State == MEM_RESERVE && region.Protect != PAGE_NOACCESS);
}

uint64_t UsedAddressSpaceMb() {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const uint64_t end = reinterpret_cast<uintptr_t>(system.lpMaximumApplicationAddress);

    // Summed in kilobytes because a 64 KB region would count as 0 if it were cut to megabytes
    // here.
    uint64_t usedKb = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (uint64_t address = 0; address < end; address += region.RegionSize) {
        const auto* const pointer = reinterpret_cast<const void*>(static_cast<uintptr_t>(address));
        // A region of size zero would hold the loop at one address forever. A failed query ends
        // the walk with the sum so far.
        if (!VirtualQuery(pointer, &region, sizeof region) || region.RegionSize == 0) break;
        if (IsInUse(region)) usedKb += region.RegionSize / 1024;
    }
    return usedKb / 1024;
}

}  // namespace

int MemoryLimitMb(const BudgetCase& c) {
    struct Limits {
        int on32BitWindows;
        int on64BitWindows;
    };
    constexpr Limits kRoomy{1700, 2700};
    constexpr Limits kProcessorBesideRenderer{1400, 2000};
    constexpr Limits kLiveYuy2{900, 2400};

    // The kind of input counts only without a renderer: live YUY2 on 32-bit Windows then gets 900.
    const Limits limits = c.hasRenderer ? (c.gpuPath ? kRoomy : kProcessorBesideRenderer)
                                        : (c.rgbInput || c.playbackHost ? kRoomy : kLiveYuy2);
    return c.is64BitWindows ? limits.on64BitWindows : limits.on32BitWindows;
}

double EstimateViewerMb(Size source) {
    constexpr double kMbPerPixel = 86.0 / (1280 * 1024);
    constexpr double kLargeSourceMb = 100;
    return source.width >= 2048 ? kLargeSourceMb : kMbPerPixel * source.width * source.height;
}

bool IsMemoryOverBudget(const ViewState& view, Size source, bool playbackHost) {
    const int limit = MemoryLimitMb({.is64BitWindows = Is64BitWindows(),
                                     .hasRenderer = view.m_bRemoteRenderer || g_bGpuReady,
                                     .gpuPath = view.m_bGpuPath,
                                     .rgbInput = view.m_bRgbInput,
                                     .playbackHost = playbackHost});
    // Exactly at the limit still fits. With a limit of 900, 820 in use and 86 for a 1280 x 1024
    // source make 906, which is over.
    return limit < static_cast<double>(UsedAddressSpaceMb()) + EstimateViewerMb(source);
}

}  // namespace orbilens
