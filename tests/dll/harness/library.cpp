/*
 * Loads Orbilens.dll from a folder and looks up the two exports that create and release its
 * objects. An Installation fills a temporary folder from the bin folder, so that a test can alter
 * files there and then pass that folder to Library.
 */
#include "dll/harness/library.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace harness {
namespace {

namespace fs = std::filesystem;

HMODULE Load(const fs::path& file) {
    // The flag makes Windows look for the library's own dependencies in the folder of the file
    // rather than in that of the test program. It needs an absolute path.
    const HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module) return module;
    // Read at once, before building the message can change it.
    const DWORD error = GetLastError();
    throw std::runtime_error("Cannot load " + file.string() + ": error " + std::to_string(error));
}

template <typename Function>
Function Export(HMODULE module, const std::string& name) {
    const FARPROC address = GetProcAddress(module, name.c_str());
    if (!address) throw std::runtime_error(name + " is not exported");
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

bool IsInstalled(const fs::path& file) {
    return file.extension() == ".dll" || file.extension() == ".xml" ||
           file.filename() == "Morvalex_ShareMemory.exe";
}

}  // namespace

fs::path BinFolder() {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return fs::path(program).parent_path();
}

Library::Library(const fs::path& folder)
    : m_module(Load(folder / "Orbilens.dll")),
      m_create(Export<decltype(&IFishEye_Create)>(m_module, "IFishEye_Create")),
      m_release(Export<decltype(&IFishEye_Release)>(m_module, "IFishEye_Release")) {}

// The process id keeps test programs that run side by side out of each other's folders.
Installation::Installation()
    : m_folder(fs::temp_directory_path() / ("orbilens-" + std::to_string(GetCurrentProcessId()))) {
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(BinFolder())) {
        if (IsInstalled(entry.path())) Replace(entry.path().filename(), entry.path().filename());
    }
}

Installation::~Installation() {
    // A destructor must not throw, and a file still in use cannot be deleted.
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

void Installation::Remove(const fs::path& name) const {
    EXPECT_TRUE(fs::remove(m_folder / name)) << name << " is not installed";
}

void Installation::Write(const fs::path& name, std::string_view content) const {
    std::ofstream(m_folder / name, std::ios::binary) << content;
}

void Installation::Replace(const fs::path& name, const fs::path& source) const {
    EXPECT_TRUE(CopyFileW((BinFolder() / source).c_str(), (m_folder / name).c_str(), FALSE)) << source;
}

}  // namespace harness
