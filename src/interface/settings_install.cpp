/*
 * Sets up the two ini files a host works with and records in both the name of its shared block.
 * The copies come first, because the AppPath value has to go into the files that stay in the
 * settings folder. The same value is then returned, so the caller and the files agree.
 */
#include "interface/settings_install.h"

#include <windows.h>

#include <iterator>
#include <string>

#include "support/module.h"
#include "support/settings_file.h"
#include "support/text.h"
#include "support/trace.h"

namespace orbilens {
namespace {

std::string ExecutableName() {
    wchar_t buffer[1024];
    const std::wstring_view path(buffer, GetModuleFileNameW(nullptr, buffer, std::size(buffer)));
    // Without a backslash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    return Narrow(path.substr(path.rfind(L'\\') + 1));
}

std::string AppPathValue(const HostIdentity& host) {
    constexpr size_t kControlCentreLength = 16;
    return host.StartsWith(kControlCentreHost) ? host.m_strHostName.substr(0, kControlCentreLength)
                                               : host.m_strHostName + "_" + ExecutableName();
}

void CopyUnlessPresent(const std::wstring& from, const std::wstring& to) {
    // A copy of a write-protected original would lose every setting.
    if (CopyFileW(from.c_str(), to.c_str(), TRUE)) SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace

std::string InstallSettingsFiles(const HostIdentity& host) {
    const std::wstring folder = AppDataFolder();
    const std::wstring hostName = HostIniName(host.m_strHostName);
    const std::wstring panomorphName(kPanomorphIniName);
    CopyUnlessPresent(g_strModulePath + hostName, folder + hostName);
    CopyUnlessPresent(g_strModulePath + panomorphName, folder + panomorphName);
    // Must come last: it gives the host a copy of the panomorph file only if the folder still has
    // no file under the host's name.
    CopyUnlessPresent(folder + panomorphName, folder + hostName);

    const std::string value = AppPathValue(host);
    Trace("Zorim__m_GetAppPath=%s", value.c_str());
    for (const std::wstring& name : {hostName, panomorphName}) {
        IniSection(folder + name, kGlobalSection).SetString("AppPath", value);
    }
    return value;
}

}  // namespace orbilens
