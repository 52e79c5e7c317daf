// Where the library lives and what it runs on.
#pragma once

#include <windows.h>

#include <string>

namespace orbilens {

// Set while the DLL loads. The folders end in a backslash.
extern const std::wstring g_strModulePath;
extern const std::wstring g_strWinDir;
extern const int g_nOSVersion;

// The folder of `module`, or of the host executable for null, with a trailing backslash.
// Empty in no case: a module that has no file name gets the system folder, where only an administrator
// can put libraries for us to load.
std::wstring GetModuleDirectory(HMODULE module);

// The folder of the settings files, with a trailing backslash. It is created when it is missing.
// This calls the shell, so it is not for use under the loader lock.
std::wstring AppDataFolder();

// Windows up to XP, and Home Server, have this version code or a lower one.
constexpr int kLastLegacyOSVersion = 8;

// A code that grows with the Windows version; 0 when that is unknown.
int GetOSVersionCode();

enum class OSArchitecture { Unknown = 0, Bits32 = 1, Bits64 = 2 };

// Of Windows itself, not of this process.
OSArchitecture GetOSArchitecture();

inline bool Is64BitWindows() {
    return GetOSArchitecture() == OSArchitecture::Bits64;
}

}  // namespace orbilens
