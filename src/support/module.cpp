#include "support/module.h"

#include <shlobj.h>

#include "support/lock.h"
#include "ui/window.h"

namespace orbilens {
namespace {

std::wstring WithBackslash(std::wstring folder) {
    if (!folder.ends_with(L'\\')) folder += L'\\';
    return folder;
}

std::wstring SystemFolder(UINT(WINAPI* query)(LPWSTR, UINT)) {
    wchar_t folder[MAX_PATH] = {};
    query(folder, MAX_PATH);
    return WithBackslash(folder);
}

std::wstring FindAppDataFolder() {
    wchar_t common[MAX_PATH] = {};
    const HRESULT result =
        SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_DONT_VERIFY, nullptr, 0, common);
    return (SUCCEEDED(result) ? WithBackslash(common) : g_strModulePath) + L"Zantrovel\\";
}

Guarded<std::wstring> g_strAppPath;

}  // namespace

// Made before the ordinary globals, whose constructors may use them.
[[gnu::init_priority(102)]] const std::wstring g_strModulePath = GetModuleDirectory(ui::ThisModule());
[[gnu::init_priority(102)]] const std::wstring g_strWinDir = SystemFolder(&GetWindowsDirectoryW);

const int g_nOSVersion = GetOSVersionCode();

std::wstring GetModuleDirectory(HMODULE module) {
    std::wstring path(UNICODE_STRING_MAX_CHARS, L'\0');
    path.resize(GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size())));
    const size_t separator = path.rfind(L'\\');
    return separator == path.npos ? SystemFolder(&GetSystemDirectoryW) : path.substr(0, separator + 1);
}

std::wstring AppDataFolder() {
    std::wstring folder = g_strAppPath.Get();
    if (folder.empty()) {
        folder = FindAppDataFolder();
        *g_strAppPath.Edit() = folder;
    }
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

int GetOSVersionCode() {
    enum Code {
        Unknown,
        Windows9x,
        WindowsNT,
        Windows2000,
        WindowsXP,
        HomeServer = kLastLegacyOSVersion,
        Later
    };

    OSVERSIONINFOEXW version{sizeof version};
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version))) return Unknown;
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT) return Windows9x;
    if (version.dwMajorVersion < 5) return WindowsNT;
    if (version.dwMajorVersion > 5) return Later;
    switch (version.dwMinorVersion) {
        case 0: return Windows2000;
        case 1: return WindowsXP;
        default: return version.wSuiteMask & VER_SUITE_WH_SERVER ? HomeServer : Later;
    }
}

OSArchitecture GetOSArchitecture() {
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    switch (system.wProcessorArchitecture) {
        case PROCESSOR_ARCHITECTURE_AMD64:
        case PROCESSOR_ARCHITECTURE_IA64: return OSArchitecture::Bits64;
        case PROCESSOR_ARCHITECTURE_INTEL: return OSArchitecture::Bits32;
        default: return OSArchitecture::Unknown;
    }
}

}  // namespace orbilens
