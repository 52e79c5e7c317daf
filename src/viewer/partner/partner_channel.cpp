#include "viewer/partner/partner_channel.h"

#include <algorithm>

#include <orbilens/records.h>

#include "support/lock.h"
#include "support/module.h"
#include "support/named_event.h"
#include "support/settings_file.h"
#include "support/text.h"
#include "support/trace.h"

namespace orbilens {
namespace {

Size Checked(Size size) {
    return IsValidImageSize(size) ? size : Size{};
}

// Wine's WriteProcessMemory first asks the other process where the address lies, and that question is never
// answered if the process is killed meanwhile: the writer would wait for ever. The call beneath only writes.
using WriteVirtualMemory = LONG(NTAPI*)(HANDLE, void*, const void*, SIZE_T, SIZE_T*);
const auto g_pfnWriteVirtualMemory = reinterpret_cast<WriteVirtualMemory>(
    reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtWriteVirtualMemory")));

// The name of the first block that a viewer of this process has taken as its host's.
Guarded<std::string> g_strMappedShareName;

}  // namespace

UniqueHandle OpenDrawImageEvent(DWORD partnerId) {
    return OpenOrCreateEvent(("Fisheye_Event_DrawImgThread_" + std::to_string(partnerId)).c_str(), false);
}

std::string StoredShareName() {
    const IniSection global(AppDataFolder() + std::wstring(kPanomorphIniName), kGlobalSection);
    const std::wstring path = Widen(global.GetString("AppPath", ""));
    return Narrow(path.substr(path.rfind(L'\\') + 1));
}

std::shared_ptr<PartnerChannel> PartnerChannel::OpenShareMemory(const std::string& name, int nCam) {
    if (IsPlaybackHost(name)) {
        Trace("Zorim__NoOpenShareMemory");
        return nullptr;
    }
    if (name.empty() || nCam < 0 || nCam >= FE_MAX_CAMERAS) return nullptr;
    const UniqueHandle mapping(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()));
    // A view cannot be larger than its mapping.
    void* const view =
        mapping ? MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(tagFisheyeShareMem))
                : nullptr;
    return view ? std::make_shared<PartnerChannel>(nCam, view) : nullptr;
}

std::shared_ptr<PartnerChannel> PartnerChannel::OpenAsHost(const std::string& name, int nCam) {
    const auto channel = OpenShareMemory(name, nCam);
    if (!channel || channel->Block().hostId != GetCurrentProcessId()) return nullptr;
    if (const auto mapped = g_strMappedShareName.Edit(); mapped->empty()) *mapped = name;
    return channel;
}

HostIdentity PartnerChannel::MappedBlockNames() {
    const std::string name = g_strMappedShareName.Get();
    const auto channel = name.empty() ? nullptr : OpenAsHost(name, 0);
    return channel ? channel->Names() : HostIdentity{};
}

HostIdentity PartnerChannel::Names() const {
    FEHostNames names;
    std::ranges::copy(Block().hostName, names.szFirst);
    std::ranges::copy(Block().hostSuffix, names.szSecond);
    const HostIdentity host{FromField(names.szFirst), FromField(names.szSecond)};
    return IsSafeHostName(host.m_strHostName) ? host : HostIdentity{};
}

Size PartnerChannel::ClientSize() const {
    return Checked({Block().clientSize[n].width, Block().clientSize[n].height});
}

Size PartnerChannel::OutputSize(int kind) const {
    return Checked({Block().outputSizes[kind].width[n], Block().outputSizes[kind].height[n]});
}

void PartnerChannel::SetOutputSize(int kind, Size size) const {
    Block().outputSizes[kind].width[n] = size.width;
    Block().outputSizes[kind].height[n] = size.height;
}

// In pieces, for Wine's sake: it passes the bytes through a pipe of 64 KB, and kills a thread that is stopped
// in the middle of a longer write, as happens when the other process writes to this one just then.
bool WriteToProcess(HANDLE process, void* address, const uint8_t* data, size_t bytes) {
    constexpr size_t kPieceBytes = 56 * 1024;
    if (!g_pfnWriteVirtualMemory) return false;
    for (size_t done = 0; done < bytes; done += kPieceBytes) {
        const LONG status =
            g_pfnWriteVirtualMemory(process, static_cast<uint8_t*>(address) + done, data + done,
                                    std::min(kPieceBytes, bytes - done), nullptr);
        if (status < 0) return false;
    }
    return true;
}

}  // namespace orbilens
