/*
 * Creates a named block of memory that tells other processes who the host is, and separately
 * reserves address space. The block's name joins the host's identifier and the program's file
 * name, so programs with different file names get different blocks. The constructor maps the block
 * only to fill it in; the handle in m_mapping then keeps it alive.
 */
#include "shared_block.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include <orbilens/shared_block.h>

namespace host {

SharedBlock::SharedBlock(const HostNames& names) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::wstring name = std::wstring(names.identifier.begin(), names.identifier.end()) + L'_' +
                              std::filesystem::path(program).filename().native();
    m_mapping.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                       sizeof(tagFisheyeShareMem), name.c_str()));
    // The block serves one instance of a program. A second one does without partners.
    if (m_mapping && GetLastError() == ERROR_ALREADY_EXISTS) return;

    // A failed CreateFileMappingW ends up here too: the null handle cannot be mapped, so one check
    // covers both calls.
    auto* const block =
        static_cast<tagFisheyeShareMem*>(MapViewOfFile(m_mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (!block) throw std::runtime_error("cannot create the shared block");
    block->keptCamera = -1;
    block->hostId = GetCurrentProcessId();
    block->outputProcess = HandleToULong(GetCurrentProcess());
    // New pages are zeroed, so copying at most one byte less than the array holds leaves a
    // terminator.
    names.identifier.copy(block->hostName, sizeof block->hostName - 1);
    names.suffix.copy(block->hostSuffix, sizeof block->hostSuffix - 1);
    UnmapViewOfFile(block);
}

Ballast::Ballast(bool wanted) {
    // What the library allows a host of live cameras on 64-bit Windows.
    constexpr size_t kBudgetMb = 2400;
    constexpr size_t kChunkMb = 16;
    while (wanted && m_chunks.size() < kBudgetMb / kChunkMb) {
        // Reserving takes addresses but no memory. The loop stops at 2400 / 16 = 150 chunks, or
        // earlier when no gap of 16 MB is left.
        void* const chunk = VirtualAlloc(nullptr, kChunkMb << 20, MEM_RESERVE, PAGE_NOACCESS);
        if (!chunk) break;
        m_chunks.push_back(chunk);
    }
}

Ballast::~Ballast() {
    // MEM_RELEASE demands a size of 0 and the address that VirtualAlloc returned.
    for (void* chunk : m_chunks) VirtualFree(chunk, 0, MEM_RELEASE);
}

}  // namespace host
