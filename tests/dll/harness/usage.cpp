/*
 * Measures the handles, threads, GDI and USER objects and memory that this process holds, and
 * judges whether work gives back what it took. Usage::Now takes one snapshot by probing handle
 * slots, listing threads and walking the address space. LeaksNothing warms up and then has
 * KeepsUsage compare a run of cycles with the highest usage seen before it. LeftAsQuietLives
 * instead compares a single snapshot with the peaks and spreads that QuietUsage drew from several
 * earlier ones.
 */
#include "dll/harness/usage.h"

#include <windows.h>

#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>

#include "dll/harness/wait.h"

namespace harness {
namespace {

// Wine's GetProcessHandleCount and GetGuiResources always say 0. But a handle is a slot number, and free
// slots are used again, so the low ones can be probed.
constexpr uintptr_t kSlots = 2048;

// The step is the distance between neighbouring handle values of a kind. With step 4 the probes
// run from 4 to 2047 * 4 = 8188; slot 0 is left out because it is the null handle. Handles above
// that range are not counted.
template <typename Handle, typename Probe>
int CountSlots(uintptr_t step, Probe isInUse) {
    int count = 0;
    for (uintptr_t slot = 1; slot < kSlots; ++slot) count += isInUse(reinterpret_cast<Handle>(slot * step));
    return count;
}

bool IsKernelHandle(HANDLE handle) {
    DWORD flags;
    // The call fails for a value that is not an open handle, so its result is the answer and the
    // flags are ignored.
    return GetHandleInformation(handle, &flags);
}

std::string TypeOf(HANDLE handle) {
    // The characters of the name are stored behind the structure, hence the 256 extra bytes.
    alignas(PUBLIC_OBJECT_TYPE_INFORMATION) char record[sizeof(PUBLIC_OBJECT_TYPE_INFORMATION) + 256];
    ULONG length = 0;
    if (!NT_SUCCESS(NtQueryObject(handle, ObjectTypeInformation, record, sizeof record, &length))) return "?";
    const UNICODE_STRING& name = reinterpret_cast<const PUBLIC_OBJECT_TYPE_INFORMATION*>(record)->TypeName;
    // Length is in bytes and the name need not end in a null, so the end is computed.
    return {name.Buffer, name.Buffer + name.Length / sizeof(wchar_t)};
}

std::map<std::string, int> CountHandleTypes() {
    std::map<std::string, int> types;
    for (uintptr_t slot = 1; slot < kSlots; ++slot) {
        const auto handle = reinterpret_cast<HANDLE>(slot * 4);
        if (IsKernelHandle(handle)) ++types[TypeOf(handle)];
    }
    return types;
}

bool IsGdiObject(HGDIOBJ handle) {
    return GetObjectType(handle) != 0;
}

std::map<std::string, int> CountGdiTypes() {
    // The position of each name is the value that GetObjectType returns for it, from 1 for a pen
    // to 14 for a colour space, so the order must stay.
    static constexpr const char* kNames[] = {"?",
                                             "pen",
                                             "brush",
                                             "DC",
                                             "metafile DC",
                                             "palette",
                                             "font",
                                             "bitmap",
                                             "region",
                                             "metafile",
                                             "memory DC",
                                             "extended pen",
                                             "enhanced metafile DC",
                                             "enhanced metafile",
                                             "colour space"};
    std::map<std::string, int> types;
    for (uintptr_t slot = 1; slot < kSlots; ++slot) {
        const DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(slot));
        // A type beyond the table is counted under "?".
        if (type) ++types[kNames[type < std::size(kNames) ? type : 0]];
    }
    return types;
}

bool IsUserObject(HANDLE handle) {
    if (IsMenu(static_cast<HMENU>(handle))) return true;
    DWORD process = 0;
    // Windows of other processes can be seen through their handles too, so the owner decides.
    if (GetWindowThreadProcessId(static_cast<HWND>(handle), &process))
        return process == GetCurrentProcessId();
    ICONINFO icon;
    if (!GetIconInfo(static_cast<HICON>(handle), &icon)) return false;
    // GetIconInfo makes new bitmaps for the caller. Without these deletions the measurement would
    // itself add GDI objects.
    DeleteObject(icon.hbmMask);
    DeleteObject(icon.hbmColor);
    return true;
}

int CountThreads() {
    // A snapshot of threads covers the whole system, whatever process is given, so the owners are
    // compared below.
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    // Thread32First fails unless dwSize is set.
    THREADENTRY32 thread = {.dwSize = sizeof thread};
    int count = 0;
    for (BOOL found = Thread32First(snapshot, &thread); found; found = Thread32Next(snapshot, &thread)) {
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    }
    CloseHandle(snapshot);
    return count;
}

struct AddressSpace {
    int usedMb = 0;
    int privateMb = 0;
};

AddressSpace MeasureAddressSpace() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const uint64_t end = reinterpret_cast<uintptr_t>(system.lpMaximumApplicationAddress);
    uint64_t used = 0, committed = 0;
    MEMORY_BASIC_INFORMATION region;
    // Each step skips a whole region of equal state. The 64-bit sum cannot wrap round at the top
    // of a 32-bit address space, which would keep the loop from ending.
    for (uint64_t address = 0; address < end; address += region.RegionSize) {
        if (!VirtualQuery(reinterpret_cast<void*>(static_cast<uintptr_t>(address)), &region, sizeof region))
            break;
        // A 32-bit Wine passes much free space off as reserved and inaccessible.
        const bool onlyPretended = region.State == MEM_RESERVE && region.Protect == PAGE_NOACCESS;
        if (region.State != MEM_FREE && !onlyPretended) used += region.RegionSize;
        // Only committed private memory counts here. Loaded modules and mapped files are in `used`
        // alone.
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) committed += region.RegionSize;
    }
    // The shift turns bytes into whole megabytes and rounds down, so 5.5 MB counts as 5.
    return {static_cast<int>(used >> 20), static_cast<int>(committed >> 20)};
}

// Takes the higher value of each number separately, so the result may match no single moment. The
// maps of types stay empty.
Usage Higher(const Usage& a, const Usage& b) {
    return {std::max(a.kernelHandles, b.kernelHandles),   std::max(a.threads, b.threads),
            std::max(a.gdiObjects, b.gdiObjects),         std::max(a.userObjects, b.userObjects),
            std::max(a.addressSpaceMb, b.addressSpaceMb), std::max(a.privateMb, b.privateMb)};
}

// The caller measures `before` ahead of the work. Handles, threads and objects must return to it
// exactly or fall below; only the address space gets slack, and private memory is printed but not
// judged.
testing::AssertionResult KeepsUsage(const Usage& before, const std::function<void()>& work, int slackMb) {
    work();

    // A thread that has been waited for may stay on the system's list for a moment.
    constexpr Duration kTimeToSettle = std::chrono::seconds(3);
    Usage after;
    const auto isBack = [&] {
        // Each poll measures afresh and stores the result outside the lambda, so the message shows
        // the last measurement.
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
    const AddressSpace space = MeasureAddressSpace();
    return {.kernelHandles = CountSlots<HANDLE>(4, IsKernelHandle),
            .threads = CountThreads(),
            .gdiObjects = CountSlots<HGDIOBJ>(1, IsGdiObject),
            .userObjects = CountSlots<HANDLE>(2, IsUserObject),
            .addressSpaceMb = space.usedMb,
            .privateMb = space.privateMb,
            .handleTypes = CountHandleTypes(),
            .gdiTypes = CountGdiTypes()};
}

std::ostream& operator<<(std::ostream& out, const Usage& usage) {
    out << usage.kernelHandles << " kernel handles, " << usage.threads << " threads, " << usage.gdiObjects
        << " GDI objects, " << usage.userObjects << " USER objects, " << usage.addressSpaceMb << " MB, "
        << usage.privateMb << " MB private (";
    for (const auto& [type, count] : usage.handleTypes) out << ' ' << type << ' ' << count;
    out << " ) (";
    for (const auto& [type, count] : usage.gdiTypes) out << ' ' << type << ' ' << count;
    return out << " )";
}

// There must be at least one life, since the first one is the starting point. Its kernelHandles
// and gdiTypes stay as they are; the loop raises the other numbers and the count of each handle
// type.
QuietUsage::QuietUsage(const std::vector<Usage>& lives) : most(lives.front()) {
    Usage least = most;
    for (const Usage& life : lives) {
        for (const auto& [type, count] : life.handleTypes)
            most.handleTypes[type] = std::max(most.handleTypes[type], count);
        most.threads = std::max(most.threads, life.threads);
        most.userObjects = std::max(most.userObjects, life.userObjects);
        most.gdiObjects = std::max(most.gdiObjects, life.gdiObjects);
        least.gdiObjects = std::min(least.gdiObjects, life.gdiObjects);
        most.privateMb = std::max(most.privateMb, life.privateMb);
        least.privateMb = std::min(least.privateMb, life.privateMb);
        most.addressSpaceMb = std::max(most.addressSpaceMb, life.addressSpaceMb);
        least.addressSpaceMb = std::min(least.addressSpaceMb, life.addressSpaceMb);
    }
    // GDI counts of 40, 43 and 41 give a peak of 43 and a spread of 3, so LeftAsQuietLives accepts
    // up to 46 plus the leeway.
    gdiSpread = most.gdiObjects - least.gdiObjects;
    privateSpreadMb = most.privateMb - least.privateMb;
    addressSpaceSpreadMb = most.addressSpaceMb - least.addressSpaceMb;
}

testing::AssertionResult LeftAsQuietLives(const QuietUsage& quiet, const Leeway& leeway) {
    const Usage now = Usage::Now();
    const Usage& most = quiet.most;
    // Threads and USER objects get no margin over their peak. Memory may exceed it by the spread
    // among the quiet lives and the leeway on top.
    bool back =
        now.threads <= most.threads && now.userObjects <= most.userObjects &&
        now.privateMb <= most.privateMb + quiet.privateSpreadMb + leeway.privateMb &&
        now.addressSpaceMb <= most.addressSpaceMb + quiet.addressSpaceSpreadMb + leeway.addressSpaceMb;
    if (leeway.countGdiObjects)
        back = back && now.gdiObjects <= most.gdiObjects + quiet.gdiSpread + leeway.gdiObjects;
    for (const auto& [type, count] : now.handleTypes) {
        const auto found = most.handleTypes.find(type);
        // Each type is held to its own peak, so fewer handles of one type cannot hide more of
        // another. A type that no quiet life had may not occur at all.
        back = back && count <= (found == most.handleTypes.end() ? 0 : found->second);
    }
    return testing::AssertionResult(back)
           << "\nquiet: " << most << "\nnow:   " << now << "\n(quiet lives vary by " << quiet.gdiSpread
           << " GDI objects, " << quiet.privateSpreadMb << " MB private and " << quiet.addressSpaceSpreadMb
           << " MB of address space; allowed beyond: " << leeway.gdiObjects << " GDI objects, "
           << leeway.privateMb << " MB private, " << leeway.addressSpaceMb << " MB of address space)";
}

testing::AssertionResult LeaksNothing(int times, const std::function<void()>& cycle, int slackMb,
                                      int attempts) {
    const auto run = [&](int count) {
        for (int i = 0; i < count; ++i) {
            cycle();
            PumpMessages();
        }
    };
    // Two unmeasured cycles let whatever is created once, on first use, exist before the first
    // measurement.
    run(2);
    // A cache of the system may grow once more, when two threads happen to meet. A leak grows every time.
    testing::AssertionResult kept = testing::AssertionFailure();
    // One attempt that passes is enough. Suppose a run starts at 100 handles: a single growth to
    // 101 fails it, but the next run starts from a peak of 101 and passes. One handle lost in each
    // of 10 cycles gives 110, then 120, and fails until no attempts are left.
    for (Usage peak; !kept && attempts > 0; --attempts) {
        // The peak never falls between attempts, so a passing dip in usage does not tighten the
        // limit.
        peak = Higher(peak, Usage::Now());
        kept = KeepsUsage(
            peak, [&] { run(times); }, slackMb);
    }
    return kept << "\n(" << times << " cycles)";
}

}  // namespace harness
