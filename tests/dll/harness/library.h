#pragma once

#include <windows.h>

#include <filesystem>
#include <string_view>

#include <orbilens/orbilens.h>

namespace harness {

// Where the build put the library and the test programs.
std::filesystem::path BinFolder();

// Orbilens.dll, loaded for as long as this lives. Throws if it or one of its exports is missing.
class Library {
public:
    explicit Library(const std::filesystem::path& folder = BinFolder());
    Library(const Library&) = delete;
    ~Library() { FreeLibrary(m_module); }

    static bool IsLoaded() { return GetModuleHandleW(L"Orbilens.dll") != nullptr; }

    HMODULE Module() const { return m_module; }
    IFishEye* Create() const { return m_create(); }
    BYTE Release(IFishEye* object) const { return m_release(object); }

private:
    const HMODULE m_module;
    decltype(&IFishEye_Create) const m_create;
    decltype(&IFishEye_Release) const m_release;
};

// A scratch copy of the library and the files beside it, to be damaged or altered before it is loaded.
class Installation {
public:
    Installation();
    Installation(const Installation&) = delete;
    ~Installation();

    const std::filesystem::path& Folder() const { return m_folder; }

    void Remove(const std::filesystem::path& name) const;
    void Write(const std::filesystem::path& name, std::string_view content) const;
    // Puts a copy of the bin folder's file `source` in the place of `name`.
    void Replace(const std::filesystem::path& name, const std::filesystem::path& source) const;

private:
    const std::filesystem::path m_folder;
};

}  // namespace harness
