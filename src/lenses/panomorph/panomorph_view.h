#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "lenses/panomorph/panomorph_engine.h"
#include "lenses/panomorph/panomorph_settings.h"
#include "support/lock.h"
#include "viewer/host_link.h"
#include "viewer/partner/partner_channel.h"

namespace orbilens {

// FE_VIEW_IMV1_*.
constexpr int ViewCodeOf(ViewType type) {
    return FE_VIEW_IMV1_PTZ << static_cast<int>(type);
}

// The part of a panomorph camera that needs no window: its frame, its views and its settings.
// Every operation may be called on any thread, and none waits for another thread's window.
class PanomorphView {
public:
    explicit PanomorphView(const HostLink& host)
        : m_host(host), m_channel(PartnerChannel::OpenAsHost(StoredShareName(), host.Camera())) {}

    // Returns whether the frame was taken. A new size has the lens looked for and the settings loaded anew.
    bool InputFrame(const HostFrame& frame);
    void Resize(Size client);
    // Saves the settings and frees the images. No frame is taken afterwards.
    void Close();

    void LoadSettings();
    // Under that camera number, which need not be the camera's own.
    void SaveSettings(int nCam) const;
    PanomorphSettings Settings() const;

    // Whether the user has views to choose from and to zoom.
    bool OffersViews() const;

    // Returns whether there was a frame whose view changed.
    bool SetViewType(ViewType type, bool byUser);
    void SetPerimeter(CameraPosition position);
    void SetAutoPan(bool on);
    void SetPaused(bool paused) { m_bPaused = paused; }
    bool IsPaused() const { return m_bPaused; }
    void SetFrameRates(int local, int global);
    void SetLowRes(int lowRes);

    // Quarters count from 1, and matter in the quad view only.
    void Move(int quarter, Pose step);
    void Zoom(int quarter, float degrees);
    void StepAutoPan();

    // Whether a frame has come or a view has moved since the last call.
    bool TakeChanges() { return m_bDirty.exchange(false); }
    void MarkChanged() { m_bDirty = true; }
    bool IsEngineActive() const;

    // These call `draw` with the lock held. The window gets the raw frame, to be stretched over it, where
    // the frame or the window is too small for views.
    void DrawForWindow(const std::function<void(const Picture&, bool isRaw)>& draw);
    void DrawViews(const std::function<void(const Picture&)>& draw);

    // A copy of what is shown, bottom row first, valid until the next call. Empty before the first frame.
    RgbView GetImage();

private:
    PanomorphIni Ini(int nCam) const { return {m_host.Identity(), nCam}; }
    bool HasFrame() const { return !m_engine.InputSize().IsEmpty(); }
    bool ShowsRawFrame() const;
    void FollowSharedLowRes();
    int ViewIn(int quarter) const { return m_settings.m_nViewType == ViewType::Quad ? quarter : 1; }

    const HostLink& m_host;
    const std::shared_ptr<PartnerChannel> m_channel;  // null when the host has no shared block
    std::atomic<bool> m_bDirty = false;
    std::atomic<bool> m_bPaused = false;

    mutable CriticalSection m_csLock{LockRank::View};  // guards all below
    PanomorphEngine m_engine;
    PanomorphSettings m_settings;
    RgbImage m_pSnapshot;
    DWORD m_dwLastFrameTick = 0;
    bool m_bSettingsLoaded = false;
    bool m_bViewPending = false;  // the view type was chosen before the first frame, and overrules the file
    bool m_bClosed = false;
};

}  // namespace orbilens
