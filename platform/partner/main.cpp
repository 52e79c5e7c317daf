// The rendering partner: the library starts one for each camera that does not fit into its host. It opens
// that camera in its own copy of the library, and feeds it the frames that the host writes into this process.
#include <windows.h>

#include <shlobj.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <orbilens/orbilens.h>
#include <orbilens/shared_block.h>

namespace {

using Block = volatile tagFisheyeShareMem;

// All partners share the frame event, and one may reset it before another has looked.
constexpr DWORD kFramePollMs = 20;

std::wstring ProgramFolder() {
    constexpr DWORD kLongestPath = 32768;
    std::wstring path(kLongestPath, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), kLongestPath));
    return path.substr(0, path.rfind(L'\\') + 1);
}

Block* MapBlock() {
    wchar_t common[MAX_PATH] = {}, value[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common))) return nullptr;
    const std::wstring file = std::wstring(common) + L"\\Zantrovel\\Fisheye.ini";
    GetPrivateProfileStringW(L"Global Pars", L"AppPath", L"", value, MAX_PATH, file.c_str());
    const std::wstring path = value;
    const HANDLE mapping =
        OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, path.substr(path.rfind(L'\\') + 1).c_str());
    if (!mapping) return nullptr;
    return static_cast<Block*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Block)));
}

template <typename Function>
Function* FindExport(HMODULE library, const char* name) {
    return library ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                   : nullptr;
}

// Passes on each whole frame of one camera once. The camera's own count says when there is one: the event
// and the block's current camera may be another partner's.
class FrameFeeder {
public:
    FrameFeeder(Block& block, int camera, IFishEye& fisheye)
        : m_block(block), m_camera(camera), m_fisheye(fisheye) {}

    void FeedNewFrame() {
        const UINT count = m_block.inputCount[m_camera];
        if (count == m_lastCount || count % 2 != 0) return;
        const int width = m_block.inputWidth[m_camera], height = m_block.inputHeight[m_camera];
        const BYTE bottomUp = m_block.bottomUp[m_camera];
        const bool copied = width > 0 && height > 0 && CopyInput(uint64_t{2} * width * height);
        if (!copied || m_block.inputCount[m_camera] != count) return;
        m_lastCount = count;
        m_fisheye.VideoInput(m_camera, m_frame.data(), width, height, FE_FMT_YUV, bottomUp);
    }

private:
    bool CopyInput(uint64_t bytes) {
        const auto* const input = static_cast<const BYTE*>(ULongToPtr(m_block.inputBuffer[m_camera]));
        MEMORY_BASIC_INFORMATION region{};
        if (!VirtualQuery(input, &region, sizeof region) || region.AllocationBase != input ||
            region.BaseAddress != input || region.State != MEM_COMMIT || region.Protect != PAGE_READWRITE ||
            region.RegionSize < bytes) {
            return false;
        }
        std::atomic_thread_fence(std::memory_order_acquire);
        m_frame.assign(input, input + bytes);
        std::atomic_thread_fence(std::memory_order_acquire);
        return true;
    }

    Block& m_block;
    const int m_camera;
    IFishEye& m_fisheye;
    UINT m_lastCount = 0;
    std::vector<BYTE> m_frame;
};

// Returns false once the program is to end.
bool DispatchMessages() {
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        if (message.message == WM_QUIT) return false;
        DispatchMessageW(&message);
    }
    return true;
}

void Serve(FrameFeeder feeder, HANDLE host) {
    const HANDLE frameEvent = CreateEventW(nullptr, TRUE, FALSE, L"Fisheye_Event_ShareMem_");
    const HANDLE events[] = {host, frameEvent};
    do {
        const DWORD woken =
            MsgWaitForMultipleObjects(std::size(events), events, FALSE, kFramePollMs, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0 || woken == WAIT_FAILED) return;
        if (woken == WAIT_OBJECT_0 + 1) ResetEvent(frameEvent);
        // First, since the host's messages may be about the frame that it has just handed over.
        feeder.FeedNewFrame();
    } while (DispatchMessages());
}

}  // namespace

// What it opens it needs to the last, and leaves to the system.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, wchar_t*, int) {
    // Nobody could see an error box, and the host would wait for it.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    Block* const block = MapBlock();
    if (!block) return EXIT_FAILURE;
    const int camera = block->startingCamera;
    const HANDLE host = OpenProcess(SYNCHRONIZE, FALSE, block->hostId);
    if (camera < 0 || camera >= FE_PARTNER_CAMERAS || !host) return EXIT_FAILURE;

    const HMODULE library = LoadLibraryW((ProgramFolder() + L"Orbilens.dll").c_str());
    const auto create = FindExport<decltype(IFishEye_Create)>(library, "IFishEye_Create");
    const auto release = FindExport<decltype(IFishEye_Release)>(library, "IFishEye_Release");
    if (!create || !release) return EXIT_FAILURE;
    const std::unique_ptr<IFishEye, decltype(release)> fisheye(create(), release);

    const HWND window = CreateWindowW(L"STATIC", L"Morvalex_ShareMemory", WS_POPUP, 0, 0, 0, 0, nullptr,
                                      nullptr, instance, nullptr);
    if (!fisheye || !fisheye->Open(camera, window, FE_CAM_FISHEYE_PARTNER)) return EXIT_FAILURE;
    fisheye->SetInfo(camera, FE_CMD_SET_SHAREMEM_OUTPUT, TRUE, nullptr);

    block->programWindow[camera] = HandleToULong(window);
    SetEvent(CreateEventW(nullptr, FALSE, FALSE, L"Fisheye_Event_WaitnCam_"));
    Serve({*block, camera, *fisheye}, host);
    return EXIT_SUCCESS;
}
