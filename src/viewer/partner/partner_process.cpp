#include "viewer/partner/partner_process.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>
#include <utility>

#include <orbilens/messages.h>

#include "support/host_call_lock.h"
#include "support/module.h"
#include "support/named_event.h"
#include "support/shared_events.h"
#include "support/trace.h"

namespace orbilens {
namespace {

constexpr DWORD kStartTimeoutMs = 60'000;
constexpr DWORD kStartPollMs = 100;
constexpr DWORD kHungAnswerTimeoutMs = 500;
constexpr DWORD kExitTimeoutMs = 2000;

constexpr size_t kInputBytesPerPixel = 2;
constexpr size_t kOutputBytesPerPixel = 3;

// The block can name only one camera that is starting.
CriticalSection g_csPartnerStart{LockRank::PartnerStart};
std::weak_ptr<PartnerProcess> g_pStartingPartner;  // guarded by g_csPartnerStart

size_t PixelsOf(Size size) {
    return static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
}

UINT ToBlock(const void* addressOrHandle) {
    return static_cast<UINT>(reinterpret_cast<uintptr_t>(addressOrHandle));
}

// The block has 32 bits for an address.
void* AllocateBelow4Gb(HANDLE process, size_t bytes) {
    const auto allocate = [=](uint64_t at) {
        return VirtualAllocEx(process, reinterpret_cast<void*>(static_cast<uintptr_t>(at)), bytes,
                              MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    };
    if (sizeof(void*) == sizeof(UINT)) return allocate(0);

    constexpr uint64_t kGranularity = 0x10000;
    MEMORY_BASIC_INFORMATION region{};
    for (uint64_t at = kGranularity; at + bytes <= UINT32_MAX;
         at += (region.RegionSize + kGranularity - 1) / kGranularity * kGranularity) {
        if (!VirtualQueryEx(process, reinterpret_cast<void*>(static_cast<uintptr_t>(at)), &region,
                            sizeof region))
            break;
        if (region.State != MEM_FREE || region.RegionSize < bytes) continue;
        if (void* const pages = allocate(at)) return pages;
    }
    return nullptr;
}

bool SendToPartner(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                   DWORD timeoutMs = PartnerProcess::kAnswerTimeoutMs) {
    DWORD_PTR result = 0;
    return window && SendMessageTimeoutW(window, message, wParam, lParam, SMTO_BLOCK | SMTO_ABORTIFHUNG,
                                         timeoutMs, &result);
}

UniqueHandle StartProgram() {
    const std::wstring program = g_strModulePath + L"Morvalex_ShareMemory.exe";
    std::wstring commandLine = L'"' + program + L'"';
    wchar_t desktop[] = L"";
    STARTUPINFOW startup{
        .cb = sizeof startup, .lpDesktop = desktop, .dwFlags = STARTF_USESHOWWINDOW, .wShowWindow = SW_HIDE};
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return nullptr;
    }
    CloseHandle(started.hThread);
    return UniqueHandle(started.hProcess);
}

}  // namespace

// A start that finds another still under way waits for it outside the lock, so that it can answer messages
// meanwhile, and no longer than that one may take.
std::shared_ptr<PartnerProcess> PartnerProcess::Start(std::shared_ptr<PartnerChannel> channel) {
    auto& block = channel->Block();
    const int n = channel->n;
    std::shared_ptr<PartnerProcess> partner;
    while (!partner) {
        std::shared_ptr<PartnerProcess> previous;
        {
            const Lock lock(g_csPartnerStart);
            previous = g_pStartingPartner.lock();
            if (!previous || previous->HasLeftTheStart()) {
                if (previous) previous->EndIfGivenUp();
                partner = Launch(channel);
                if (!partner) return nullptr;
                g_pStartingPartner = partner;
            }
        }
        if (previous && !partner) previous->AwaitCameraTaken();
    }
    // One that gives up must not linger, whoever else still holds it.
    if (!partner->m_hDrawImgEvent || !partner->AwaitReady()) {
        partner->Terminate();
        return nullptr;
    }
    partner->m_bReady = true;

    block.partnerId[n] = partner->m_id;
    block.partnerHandle[n] = ToBlock(partner->Handle());
    block.partnerReady = 1;
    AfterLocks([window = partner->ProgramWindow()] { SendToPartner(window, WM_FE_MODE_CHANGED); });
    return partner;
}

std::shared_ptr<PartnerProcess> PartnerProcess::Launch(const std::shared_ptr<PartnerChannel>& channel) {
    auto& block = channel->Block();
    const int n = channel->n;
    block.currentCamera = n;
    block.startingCamera = n;
    // Nothing of an earlier partner may reach this one.
    block.inputCount[n] = 0;
    block.inputBuffer[n] = 0;
    block.modeRequest[n] = 0;
    block.mountRequest[n] = FE_NO_MOUNT_REQUEST;
    block.zoomRequest[n] = 0;
    block.showSourceRequest[n] = 0;
    block.snapshotRequest[n] = 0;
    block.frameReady[channel->down].finished = 0;

    UniqueHandle process = StartProgram();
    return process ? std::make_shared<PartnerProcess>(channel, std::move(process)) : nullptr;
}

PartnerProcess::PartnerProcess(std::shared_ptr<PartnerChannel> channel, UniqueHandle process)
    : m_channel(std::move(channel)),
      m_hProcess(std::move(process)),
      m_id(GetProcessId(Handle())),
      m_hDrawImgEvent(OpenDrawImageEvent(m_id)),
      m_hFrameEvent(OpenOrCreateEvent(kShareMemEvent, true)),
      m_dwStartedAt(GetTickCount()) {}

// All hosts of the machine share the event, so it is the partner's windows that prove it ready.
bool PartnerProcess::AwaitReady() const {
    const UniqueHandle ready = OpenOrCreateEvent(kPartnerReadyEvent, false);
    const HANDLE events[] = {Handle(), ready.get()};
    while (!HasGivenUp()) {
        const DWORD result = WaitForStart(events);
        if (result == WAIT_OBJECT_0 || result == WAIT_FAILED) break;
        if (ProgramWindow() && Viewer()) return true;
    }
    return false;
}

// The block names one starting camera, which the partner has read once its viewer is in the block. One that
// has ended, or whose start has given up, reads nothing more.
bool PartnerProcess::HasLeftTheStart() const {
    return Viewer() || !IsRunning() || HasGivenUp();
}

void PartnerProcess::AwaitCameraTaken() const {
    const HANDLE process[] = {Handle()};
    while (!HasLeftTheStart()) {
        if (WaitForStart(process) == WAIT_FAILED) break;
    }
}

// Its own start ends it too, but may not have come so far yet.
void PartnerProcess::EndIfGivenUp() {
    if (!m_bReady && HasGivenUp()) Terminate();
}

bool PartnerProcess::HasGivenUp() const {
    return GetTickCount() - m_dwStartedAt >= kStartTimeoutMs;
}

// A thread that holds no lock meanwhile answers what other windows send it, since their threads may be
// waiting for it.
DWORD PartnerProcess::WaitForStart(std::span<const HANDLE> handles) {
    if (!HoldsAnyLock()) return WaitAnsweringSentMessages(handles, kStartPollMs);
    return WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, kStartPollMs);
}

HWND PartnerProcess::OwnWindow(UINT fromBlock) const {
    const auto window = static_cast<HWND>(LongToHandle(static_cast<LONG>(fromBlock)));
    DWORD owner = 0;
    return GetWindowThreadProcessId(window, &owner) && owner == m_id ? window : nullptr;
}

bool PartnerProcess::AllocPartnerBuffers(Size frame) {
    Buffers buffers = m_buffers.Get();
    if (const size_t pixels = PixelsOf(frame); pixels > buffers.pixels) {
        const size_t outputBytes = pixels * kOutputBytesPerPixel;
        std::unique_ptr<void, FreePages> outputs(
            AllocateBelow4Gb(GetCurrentProcess(), outputBytes * FE_OUTPUT_BUFFERS));
        // An input buffer goes with its process.
        void* const input = outputs ? AllocateBelow4Gb(Handle(), pixels * kInputBytesPerPixel) : nullptr;
        if (!input) return false;

        buffers = {buffers.largestFrame, pixels, input, static_cast<uint8_t*>(outputs.get())};
        m_outputPages.push_back(std::move(outputs));
        auto& block = m_channel->Block();
        block.frameReady[m_channel->down].finished = 0;
        for (int i = 0; i < FE_OUTPUT_BUFFERS; ++i)
            block.outputBuffers[i][m_channel->n] = ToBlock(buffers.outputs + i * outputBytes);
    }
    if (frame.width >= buffers.largestFrame.width) buffers.largestFrame = frame;
    *m_buffers.Edit() = buffers;
    return true;
}

void PartnerProcess::HandOver(const HostFrame& frame) {
    const Buffers buffers = m_buffers.Get();
    if (m_bEnded || PixelsOf(frame.size) > buffers.pixels) return;
    auto& block = m_channel->Block();
    const int n = m_channel->n;

    // An odd count marks a frame that is being written, and stays when the write fails, so that the partner
    // never takes a frame that is not whole. The next one counts on from there.
    block.currentCamera = n;
    m_nInputCount = (m_nInputCount + 1) | 1;
    block.inputCount[n] = m_nInputCount;
    block.inputBuffer[n] = ToBlock(buffers.input);
    block.inputWidth[n] = frame.size.width;
    block.inputHeight[n] = frame.size.height;
    block.bottomUp[n] = frame.bottomUp;
    if (!WriteToProcess(Handle(), buffers.input, frame.pixels, frame.Yuy2().Bytes())) return;
    block.inputCount[n] = ++m_nInputCount;
    SetEvent(m_hFrameEvent.get());
}

bool PartnerProcess::ReadOutput(int buffer, int kind, RgbImage& picture) const {
    const Buffers buffers = m_buffers.Get();
    const Size size = m_channel->OutputSize(kind);
    if (PixelsOf(size) > buffers.pixels || !picture.Resize(size)) return false;
    const uint8_t* const pixels = buffers.outputs + buffer * buffers.pixels * kOutputBytesPerPixel;
    std::memcpy(picture.View().pixels, pixels, picture.View().Bytes());
    return true;
}

void PartnerProcess::Notify(UINT message, WPARAM wParam, LPARAM lParam) const {
    m_outbox.Edit()->push_back({message, wParam, lParam});
}

void PartnerProcess::Deliver() {
    const Lock lock(m_csSend);
    SendWaiting();
}

bool PartnerProcess::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    const Lock lock(m_csSend);
    SendWaiting();
    return SendNow({message, wParam, lParam});
}

void PartnerProcess::SendWaiting() {
    for (std::vector<Message> waiting; !(waiting = std::exchange(*m_outbox.Edit(), {})).empty();) {
        for (const Message& message : waiting) SendNow(message);
    }
}

// A partner that has let one message go unanswered is given less time for the next.
bool PartnerProcess::SendNow(const Message& message) {
    const DWORD timeout = m_bHung ? kHungAnswerTimeoutMs : kAnswerTimeoutMs;
    m_bHung = !SendToPartner(Viewer(), message.id, message.wParam, message.lParam, timeout);
    return !m_bHung;
}

void PartnerProcess::Quit() {
    const HWND program = ProgramWindow();
    if (program && Send(WM_FE_REMOTE_DESTROY)) {
        Trace("Zorim_____postMessage______");
        PostMessageW(program, WM_QUIT, 0, 0);
        WaitForSingleObject(Handle(), kExitTimeoutMs);
    }
    Terminate();
}

void PartnerProcess::Terminate() {
    if (m_bEnded.exchange(true)) return;
    // It must have stopped writing before the output buffers go.
    TerminateProcess(Handle(), 0);
    WaitForSingleObject(Handle(), kExitTimeoutMs);
    ClearEntries();
}

void PartnerProcess::ClearEntries() const {
    auto& block = m_channel->Block();
    const int n = m_channel->n;
    if (block.partnerId[n] != m_id) return;
    for (auto& addresses : block.outputBuffers) addresses[n] = 0;
    block.inputBuffer[n] = 0;
    block.viewerWindow[n] = 0;
    block.programWindow[n] = 0;
    block.partnerHandle[n] = 0;
    block.partnerId[n] = 0;
}

}  // namespace orbilens
