#pragma once

#include <atomic>
#include <memory>
#include <span>
#include <vector>

#include "render/input_frames.h"
#include "support/lock.h"
#include "viewer/partner/partner_channel.h"

namespace orbilens {

// A running partner program, and the buffers through which it gets frames and returns pictures. It may be
// used on any thread; only one at a time hands frames over.
class PartnerProcess {
public:
    // Returns once the program has opened its camera; null if it does not get that far.
    static std::shared_ptr<PartnerProcess> Start(std::shared_ptr<PartnerChannel> channel);

    PartnerProcess(std::shared_ptr<PartnerChannel> channel, UniqueHandle process);
    ~PartnerProcess() { Terminate(); }

    // A message to the partner waits so long for its answer at most.
    static constexpr DWORD kAnswerTimeoutMs = 5000;

    HANDLE Handle() const { return m_hProcess.get(); }
    DWORD StartedAt() const { return m_dwStartedAt; }
    HANDLE DrawImageEvent() const { return m_hDrawImgEvent.get(); }
    bool IsRunning() const { return WaitForSingleObject(Handle(), 0) == WAIT_TIMEOUT; }

    // Makes the buffers large enough for such frames.
    [[nodiscard]] bool AllocPartnerBuffers(Size frame);
    // What the partner takes for the main stream.
    Size LargestFrame() const { return m_buffers.Get().largestFrame; }

    void HandOver(const HostFrame& frame);
    // Copies an output buffer, if the size that the partner states for it is possible.
    [[nodiscard]] bool ReadOutput(int buffer, int kind, RgbImage& picture) const;

    // Messages to the partner's viewer, in the order given. Each waits until the partner has handled it, a
    // few seconds at most, after which it counts as lost. So they go out only from a thread that holds no
    // lock and is no draw thread: Notify, on any thread, leaves one for the next Deliver. Send delivers what
    // waits and then its own message, and returns whether that was handled.
    void Notify(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool HasWaiting() const { return !m_outbox.Get().empty(); }
    void Deliver();
    bool Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Both end the program and clear its entries; Quit lets it leave in good order first.
    void Quit();
    void Terminate();

private:
    struct Buffers {
        Size largestFrame;
        size_t pixels = 0;  // that each buffer has room for
        void* input = nullptr;
        uint8_t* outputs = nullptr;
    };
    struct Message {
        UINT id;
        WPARAM wParam;
        LPARAM lParam;
    };
    struct FreePages {
        void operator()(void* pages) const { VirtualFree(pages, 0, MEM_RELEASE); }
    };

    static std::shared_ptr<PartnerProcess> Launch(const std::shared_ptr<PartnerChannel>& channel);
    void SendWaiting();
    bool SendNow(const Message& message);
    bool AwaitReady() const;
    bool HasLeftTheStart() const;
    void AwaitCameraTaken() const;
    void EndIfGivenUp();
    bool HasGivenUp() const;
    static DWORD WaitForStart(std::span<const HANDLE> handles);
    HWND OwnWindow(UINT fromBlock) const;
    HWND Viewer() const { return OwnWindow(m_channel->Block().viewerWindow[m_channel->n]); }
    HWND ProgramWindow() const { return OwnWindow(m_channel->Block().programWindow[m_channel->n]); }
    void ClearEntries() const;

    const std::shared_ptr<PartnerChannel> m_channel;
    const UniqueHandle m_hProcess;
    const DWORD m_id;
    const UniqueHandle m_hDrawImgEvent;
    const UniqueHandle m_hFrameEvent;
    const DWORD m_dwStartedAt;
    Guarded<Buffers> m_buffers;
    // Outgrown buffers stay too, since the partner may be writing to them.
    std::vector<std::unique_ptr<void, FreePages>> m_outputPages;
    UINT m_nInputCount = 0;
    mutable Guarded<std::vector<Message>> m_outbox;
    // Held while the partner handles a message, which waits for nothing of this process.
    CriticalSection m_csSend{LockRank::PartnerSend};
    bool m_bHung = false;  // guarded by m_csSend
    std::atomic<bool> m_bEnded = false;
    std::atomic<bool> m_bReady = false;  // its start has found its windows
};

}  // namespace orbilens
