/*
 * Loads the DLL, creates its component object, and gives that object the callback and the host's
 * names before a camera can be opened through it.
 */
#include "library.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "text.h"

namespace host {
namespace {

std::filesystem::path ProgramFolder() {
    constexpr DWORD kLongestPath = 32768;
    std::wstring path(kLongestPath, L'\0');
    // The call returns the length without the terminator, so this trims the buffer to the path.
    path.resize(GetModuleFileNameW(nullptr, path.data(), kLongestPath));
    return std::filesystem::path(path).parent_path();
}

HMODULE LoadOrbilens() {
    const std::filesystem::path path = ProgramFolder() / L"Orbilens.dll";
    if (const HMODULE module = LoadLibraryW(path.c_str())) return module;
    // Read at once, as the calls that build the message could overwrite it.
    const DWORD error = GetLastError();
    throw std::runtime_error("cannot load " + Narrow(path.native()) + " (error " + std::to_string(error) +
                             ")");
}

template <typename Function>
Function* FindExport(HMODULE module, const char* name) {
    const FARPROC address = GetProcAddress(module, name);
    if (!address) throw std::runtime_error(std::string("Orbilens.dll lacks ") + name);
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(address));
}

}  // namespace

// The release function is looked up before the object is created, so a missing export leaves
// nothing to release. It lives in the DLL, so m_module must stay declared first and be destroyed
// last.
Library::Library(const HostNames& names, CFishEyeCallBack& callback)
    : m_module(LoadOrbilens(), FreeLibrary),
      m_fishEye(nullptr, FindExport<decltype(IFishEye_Release)>(m_module.get(), "IFishEye_Release")) {
    m_fishEye.reset(FindExport<decltype(IFishEye_Create)>(m_module.get(), "IFishEye_Create")());
    if (!m_fishEye) throw std::bad_alloc();
    m_fishEye->SetCallBack(&callback);

    FEHostNames record = {};
    // The record starts as zeros and its last character is left alone, so a long name is cut but
    // still terminated.
    names.identifier.copy(record.szFirst, sizeof record.szFirst - 1);
    names.suffix.copy(record.szSecond, sizeof record.szSecond - 1);
    m_fishEye->SetInfo(0, FE_CMD_SET_APNAME_GUID, 0, &record);
}

}  // namespace host
