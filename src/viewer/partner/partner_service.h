#pragma once

#include <array>
#include <memory>
#include <optional>

#include "render/view_renderer.h"
#include "ui/dialog.h"
#include "viewer/partner/partner_channel.h"
#include "viewer/tracking/object_tracking.h"
#include "viewer/view_modes.h"

namespace orbilens {

// The partner's side: has a viewer carry out its host's requests, and writes its pictures into the host.
// The program feeds frames on the window's thread, so only the pictures come from other threads.
class PartnerService final : public PictureSink, public PassObserver {
public:
    struct Parts {
        ui::Dialog& window;
        SharedViewState& state;
        HostLink& host;
        ViewSettings& settings;
        ViewModes& modes;
        ObjectTracking& tracking;
        ViewRenderer& renderer;
    };
    explicit PartnerService(const Parts& viewer) : m_viewer(viewer) {}

    // Before the first frame: takes the host's names from the block, and enters the viewer's window.
    void Connect();

    // Follows the block. Requests wait until a first frame has restored the saved view.
    void ApplyRequests();
    bool OnMessage(const ui::Message& message);

private:
    void Show(Tile tile, const Picture& picture, const ViewState& view) override;
    void OnPassDrawn(const Frame& frame, const ViewState& view) override;

    bool IsServing() const { return m_channel && m_viewer.state.Get().m_bRemoteRenderer; }
    void LoadValues();
    void LoadLensCircleFromShareMem();
    void SwitchViewMode();
    void ApplyViewRequest();
    void ToggleViewRequest();
    void AimAtPipClick(Point source);
    void OnRemoteResize();
    void OnRemoteSettingsChanged(WPARAM what);
    void OnRemoteTimer();
    void OnRemoteWriteIni(const ui::Message& message);

    static bool FitToOutput(const Picture& picture, const ViewState& view, RgbImage& output);
    void WriteFrameToPartner(int buffer, int kind, ConstRgbView picture) const;

    const Parts m_viewer;
    std::shared_ptr<PartnerChannel> m_channel;
    UniqueHandle m_hHostProcess;
    UniqueHandle m_hDrawImgEvent;
    std::optional<bool> m_nAutoPanSaved;  // over a pause; guarded by the state's lock

    // A pass's pictures are collected and written together, to keep the host out for as short as possible.
    std::array<RgbImage, kSnapshotBuffer> m_pShareOut;
    UINT m_nPass = 0;
};

}  // namespace orbilens
