/*
 * Patches the import table of one loaded module so that its calls to six allocation functions pass
 * through a counting stub first. The constructor notes the calling thread and then redirects each
 * name it finds; Count reads the shared total. Thread, total and saved originals are static, so
 * instances share them, and the stubs stay in place after an instance is gone.
 */
#pragma once

#include <windows.h>

#include <string_view>

namespace orbilens::bench {

// Counts the allocations that a loaded module makes on the calling thread, by redirecting its imports.
class AllocationCounter {
public:
    explicit AllocationCounter(HMODULE module) : m_base(reinterpret_cast<BYTE*>(module)) {
        // Set before the first slot changes, because a stub can run as soon as it is written.
        g_thread = GetCurrentThreadId();
        Redirect<0>("malloc");
        Redirect<1>("calloc");
        Redirect<2>("realloc");
        Redirect<3>("_aligned_malloc");
        Redirect<4>("HeapAlloc");
        Redirect<5>("VirtualAlloc");
    }

    int Count() const { return g_count; }

private:
    // In 64-bit Windows the first four arguments travel in registers, so one signature serves all.
    using Allocator = void* (*)(size_t, size_t, size_t, size_t);

    template <typename T>
    T* At(ULONGLONG offset) const {
        return reinterpret_cast<T*>(m_base + offset);
    }

    Allocator* FindImport(std::string_view name) const {
        const auto* headers = At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
        const DWORD imports =
            headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
        for (const auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(imports); library->Name; ++library) {
            auto* slot = At<Allocator>(library->FirstThunk);
            // The loader overwrites FirstThunk with addresses, while OriginalFirstThunk keeps the
            // names. The arrays run in parallel, so both pointers advance together.
            for (const auto* entry = At<ULONGLONG>(library->OriginalFirstThunk); *entry; ++entry, ++slot) {
                if (!IMAGE_SNAP_BY_ORDINAL(*entry) && name == At<IMAGE_IMPORT_BY_NAME>(*entry)->Name)
                    return slot;
            }
        }
        return nullptr;
    }

    // Each index makes a separate instantiation with its own `original`. Sharing one would send
    // every stub to the first function saved.
    template <int kIndex>
    void Redirect(std::string_view name) const {
        Allocator* slot = FindImport(name);
        if (!slot) return;
        // Must be read before the slot is overwritten, or the stub would call itself.
        static const Allocator original = *slot;
        DWORD protection;
        VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
        *slot = [](size_t a, size_t b, size_t c, size_t d) {
            if (GetCurrentThreadId() == g_thread) ++g_count;
            return original(a, b, c, d);
        };
    }

    static inline DWORD g_thread = 0;
    static inline int g_count = 0;
    BYTE* const m_base;
};

}  // namespace orbilens::bench
