#include "dll/harness/usage.h"

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>

#include "dll/harness/wait.h"

namespace harness {
namespace {

// Wine's GetProcessHandleCount and GetGuiResources always say 0. But a handle is a slot number, and free
// slots are used again, so the low ones can be probed.
constexpr uintptr_t kSlots = 2048;

template <typename Handle, typename Probe>
int CountSlots(uintptr_t step, Probe isInUse) {
    int count = 0;
    for (uintptr_t slot = 1; slot < kSlots; ++slot) count += isInUse(reinterpret_cast<Handle>(slot * step));
    return count;
}

bool IsKernelHandle(HANDLE handle) {
    DWORD flags;
    return GetHandleInformation(handle, &flags);
}

bool IsGdiObject(HGDIOBJ handle) {
    return GetObjectType(handle) != 0;
}

bool IsUserObject(HANDLE handle) {
    if (IsMenu(static_cast<HMENU>(handle))) return true;
    DWORD process = 0;
    if (GetWindowThreadProcessId(static_cast<HWND>(handle), &process))
        return process == GetCurrentProcessId();
    ICONINFO icon;
    if (!GetIconInfo(static_cast<HICON>(handle), &icon)) return false;
    DeleteObject(icon.hbmMask);
    DeleteObject(icon.hbmColor);
    return true;
}

int CountThreads() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 thread = {.dwSize = sizeof thread};
    int count = 0;
    for (BOOL found = Thread32First(snapshot, &thread); found; found = Thread32Next(snapshot, &thread)) {
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    }
    CloseHandle(snapshot);
    return count;
}

int AddressSpaceMb() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const uint64_t end = reinterpret_cast<uintptr_t>(system.lpMaximumApplicationAddress);
    uint64_t used = 0;
    MEMORY_BASIC_INFORMATION region;
    for (uint64_t address = 0; address < end; address += region.RegionSize) {
        if (!VirtualQuery(reinterpret_cast<void*>(static_cast<uintptr_t>(address)), &region, sizeof region))
            break;
        // A 32-bit Wine passes much free space off as reserved and inaccessible.
        const bool onlyPretended = region.State == MEM_RESERVE && region.Protect == PAGE_NOACCESS;
        if (region.State != MEM_FREE && !onlyPretended) used += region.RegionSize;
    }
    return static_cast<int>(used >> 20);
}

Usage Higher(const Usage& a, const Usage& b) {
    return {std::max(a.kernelHandles, b.kernelHandles), std::max(a.threads, b.threads),
            std::max(a.gdiObjects, b.gdiObjects), std::max(a.userObjects, b.userObjects),
            std::max(a.addressSpaceMb, b.addressSpaceMb)};
}

testing::AssertionResult KeepsUsage(const Usage& before, const std::function<void()>& work, int slackMb) {
    work();

    // A thread that has been waited for may stay on the system's list for a moment.
    constexpr Duration kTimeToSettle = std::chrono::seconds(3);
    Usage after;
    const auto isBack = [&] {
        after = Usage::Now();
        return after.kernelHandles <= before.kernelHandles && after.threads <= before.threads &&
               after.gdiObjects <= before.gdiObjects && after.userObjects <= before.userObjects &&
               after.addressSpaceMb <= before.addressSpaceMb + slackMb;
    };
    const bool kept = WaitUntil(isBack, kTimeToSettle);
    return testing::AssertionResult(kept) << "\nbefore: " << before << "\nafter:  " << after;
}

}  // namespace

Usage Usage::Now() {
    return {.kernelHandles = CountSlots<HANDLE>(4, IsKernelHandle),
            .threads = CountThreads(),
            .gdiObjects = CountSlots<HGDIOBJ>(1, IsGdiObject),
            .userObjects = CountSlots<HANDLE>(2, IsUserObject),
            .addressSpaceMb = AddressSpaceMb()};
}

std::ostream& operator<<(std::ostream& out, const Usage& usage) {
    return out << usage.kernelHandles << " kernel handles, " << usage.threads << " threads, "
               << usage.gdiObjects << " GDI objects, " << usage.userObjects << " USER objects, "
               << usage.addressSpaceMb << " MB";
}

testing::AssertionResult LeaksNothing(int times, const std::function<void()>& cycle, int slackMb,
                                      int attempts) {
    const auto run = [&](int count) {
        for (int i = 0; i < count; ++i) {
            cycle();
            PumpMessages();
        }
    };
    run(2);
    // A cache of the system may grow once more, when two threads happen to meet. A leak grows every time.
    testing::AssertionResult kept = testing::AssertionFailure();
    for (Usage peak; !kept && attempts > 0; --attempts) {
        peak = Higher(peak, Usage::Now());
        kept = KeepsUsage(
            peak, [&] { run(times); }, slackMb);
    }
    return kept << "\n(" << times << " cycles)";
}

}  // namespace harness
