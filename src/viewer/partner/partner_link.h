#pragma once

#include <array>
#include <functional>
#include <memory>

#include "render/remote_pictures.h"
#include "render/strip_watcher.h"
#include "support/zr_thread.h"
#include "ui/window.h"
#include "viewer/navigation/mouse_handler.h"
#include "viewer/partner/partner_process.h"
#include "viewer/partner/partner_requests.h"
#include "viewer/view_settings.h"

namespace orbilens {

// The host's side of a camera that a partner process renders. The partner knows where the views look; all
// else is decided in this viewer's state, and passed on whenever it differs from what the partner has heard.
// May be used on any thread. Without a shared block it does nothing.
class PartnerLink final : public RemotePictures, public MouseHandler, public SettingsClient {
public:
    PartnerLink(ui::Window& window, SharedViewState& state, HostLink& host, StripWatcher& watcher,
                std::function<void()> requestRedraw);

    // Looks for the block. Of several viewers with one camera number only the first gets its place in it.
    enum class Place { NoBlock, Taken, Ours };
    Place Connect(const std::string& shareName);
    // The block is connected, and has a partner's place for the camera.
    bool CanBeServed() const;

    // Makes sure that a partner runs. The camera must be one that can be served.
    [[nodiscard]] bool StartPartner();
    // Whether a new partner may be started now: after one that died it is a while, and the longer the more
    // of them have died in a row.
    bool MayStartAnother() const;
    // Has the partner render frames of that size from now on.
    [[nodiscard]] bool Serve(Size frame);
    // The camera is rendered here again.
    void EndPartner();
    // With the viewer, once its draw threads have ended.
    void Disconnect();
    // Whether the host keeps this camera's partner past Close, and so leaves its settings to it.
    bool IsKeptCamera() const;

    // Passes on what the partner has yet to hear, so that it has followed when the caller returns. On any
    // thread but a draw thread.
    void PassOnChanges() { PublishChanges(Sender::ThisThread); }

    void HandOver(const HostFrame& frame);
    void OnMoved(const RECT& rect) const;
    void OnAligned();
    void OnTrackingSetupChanged();
    // The partner turns its single view to a box drawn here, or to a point of the picture-in-picture's,
    // given as a point of the source picture in a window of that size.
    void OnBox(const PointerMark& box);
    void OnPipClick(Size area, Point source);
    // Brings the partner up to date and has it draw again. Returns false without a block. For the window's
    // thread.
    bool OnRemoteTimer();
    // Has the partner save where the views look, under that camera number.
    void SaveViews(int nCam) const;

    // The low-resolution option at a set-up, where a choice for all cameras in the block wins over the file.
    int SettleLowRes(int stored) const;
    void ShareLowResWithAll(int lowRes) const;

    // Ends the partners that Close has kept.
    static void EndKeptPartners();

private:
    struct Ends {
        std::shared_ptr<PartnerChannel> channel;
        std::shared_ptr<PartnerProcess> partner;
    };
    struct Deaths {
        int inRow = 0;
        DWORD lastAt = 0;
    };

    // A draw thread leaves the sending to the window's thread.
    void Publish() override { PublishChanges(Sender::WindowThread); }
    bool PresentPartnerFrames(ViewState& view, PictureSink& sink) override;
    RgbImage TakeSnapshot() override;
    bool OnMouse(const MouseEvent& event, const ViewState& view) override;
    void OnSettingsRead(const CameraSettingsIni& ini, int nCam) override;
    void OnSettingsWritten(const CameraSettingsIni& ini, int nCam) override;

    enum class Sender { ThisThread, WindowThread };
    // Returns whether all has been passed on.
    bool PublishChanges(Sender sender = Sender::ThisThread);
    void Deliver(const std::shared_ptr<PartnerProcess>& partner, Sender sender = Sender::ThisThread);
    void Tell(const std::shared_ptr<PartnerProcess>& partner, UINT message, WPARAM wParam = 0,
              LPARAM lParam = 0);
    static DWORD WINAPI DrawImageThreadProc(void* self);
    void WatchPartner();
    std::shared_ptr<PartnerProcess> TakePartner();

    ui::Window& m_window;
    SharedViewState& m_state;
    HostLink& m_host;
    StripWatcher& m_watcher;
    const std::function<void()> m_requestRedraw;

    Guarded<Ends> m_ends;
    Guarded<Deaths> m_deaths;
    CriticalSection m_csPublish{LockRank::PartnerPublish};
    PartnerRequests m_requests;                             // guarded by m_csPublish
    std::array<RgbImage, kSnapshotBuffer> m_pPartnerFrame;  // guarded by m_csViewA
    ZR_Thread m_hDrawImgThread;                             // last, so that it ends before the rest goes
};

}  // namespace orbilens
