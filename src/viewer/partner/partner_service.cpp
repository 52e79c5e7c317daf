#include "viewer/partner/partner_service.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <orbilens/messages.h>

#include "render/core/image_copy.h"
#include "render/core/image_resize.h"
#include "support/named_event.h"
#include "support/shared_events.h"
#include "support/trace.h"
#include "viewer/navigation/auto_pan.h"
#include "viewer/panes/pip_aim.h"
#include "viewer/settings_keys.h"
#include "viewer/view_edits.h"

namespace orbilens {
namespace {

void Signal(const char* event) {
    SetEvent(OpenOrCreateEvent(event, false).get());
}

// The largest size of that shape that has no more pixels than `room`.
Size ShrinkToFit(Size size, Size room) {
    const double share =
        static_cast<double>(room.width) * room.height / (static_cast<double>(size.width) * size.height);
    if (share >= 1) return size;
    return {RoundDownTo4(Truncate(size.width * std::sqrt(share))), Truncate(size.height * std::sqrt(share))};
}

}  // namespace

void PartnerService::Connect() {
    m_channel = PartnerChannel::OpenShareMemory(StoredShareName(), m_viewer.host.Camera());
    if (m_channel && !m_channel->HasPartnerPlace()) m_channel.reset();
    if (!m_channel) return;
    m_viewer.host.SetIdentity(m_channel->Names());
    Trace("\nZorim_Ap_In%s", m_viewer.host.Identity().m_strHostName.c_str());

    constexpr DWORD kRights =
        PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION;
    m_hHostProcess.reset(OpenProcess(kRights, FALSE, m_channel->Block().hostId));
    m_hDrawImgEvent = OpenDrawImageEvent(GetCurrentProcessId());
    m_channel->Block().viewerWindow[m_channel->n] = HandleToULong(m_viewer.window.Handle());
}

bool PartnerService::OnMessage(const ui::Message& message) {
    if (!IsServing()) return false;
    // The input may overtake the message that announced a request, but not the request.
    const bool input = (message.id >= WM_FE_LBUTTONDOWN && message.id <= WM_FE_MOUSEWHEEL) ||
                       (message.id >= WM_FE_ZOOMIN_TOOL && message.id <= WM_FE_DRAGPTZ_TOOL);
    if (input) ApplyRequests();
    if (message.id == WM_FE_LBUTTONDOWN && message.wParam == kPipClick) {
        AimAtPipClick({message.Point().x, message.Point().y});
        return true;
    }
    // The window runs the alignment command, which has nothing to do in a partner.
    if (input || message.id == WM_FE_IMAGE_ALIGNMENT) return false;
    if (message.id < WM_FE_AUTOPAN_HIGH || message.id > WM_FE_WRITE_INI) return false;
    ApplyRequests();
    switch (message.id) {
        case WM_FE_AUTOPAN_HIGH: ToggleAutoPan(*m_viewer.state.Edit(), kAutoPanHigh); break;
        case WM_FE_AUTOPAN_MIDDLE: ToggleAutoPan(*m_viewer.state.Edit(), kAutoPanMiddle); break;
        case WM_FE_AUTOPAN_LOW: ToggleAutoPan(*m_viewer.state.Edit(), kAutoPanLow); break;
        case WM_FE_ASPECT_16X9: m_viewer.modes.SetScreenResolution(16); break;
        case WM_FE_ASPECT_4X3: m_viewer.modes.SetScreenResolution(4); break;
        case WM_FE_REMOTE_RESIZE:
        case WM_FE_REMOTE_MOVE: OnRemoteResize(); break;
        case WM_FE_MODE_READY: m_viewer.modes.SetUserSwitch(false); break;
        case WM_FE_MODE_UNREADY: m_viewer.modes.SetUserSwitch(true); break;
        case WM_FE_SETTINGS_CHANGED: OnRemoteSettingsChanged(message.wParam); break;
        case WM_FE_TRACKING_TOGGLE: m_viewer.tracking.OnTracking(); break;
        case WM_FE_TRACKING_SETUP: m_viewer.tracking.ApplyChangedSetup(); break;
        case WM_FE_REMOTE_TIMER: OnRemoteTimer(); break;
        case WM_FE_WRITE_INI: OnRemoteWriteIni(message); break;
        case WM_FE_REMOTE_DESTROY: m_viewer.window.Destroy(); break;
    }
    m_viewer.renderer.RequestRedraw();
    return true;
}

void PartnerService::ApplyRequests() {
    if (!IsServing() || !m_viewer.state.Get().m_bSetUp) return;
    LoadValues();
    LoadLensCircleFromShareMem();
    SwitchViewMode();
    ApplyViewRequest();
    ToggleViewRequest();
}

void PartnerService::LoadValues() {
    const auto& block = m_channel->Block();
    const Size client = m_channel->ClientSize();
    const auto view = m_viewer.state.Edit();
    view->m_nClientW = client.width;
    view->m_nClientH = client.height;
    view->m_nShowSrcLowRes = block.lowRes[m_channel->n];
    view->m_bBestQuality = block.bestQuality[m_channel->n] != 0;
    // A pause stops the panning, and its end puts the panning back as it was.
    if (const bool paused = block.pause[m_channel->n] != 0; paused != view->m_bPause) {
        view->m_bPause = paused;
        if (paused) {
            m_nAutoPanSaved = std::exchange(view->m_bAutoPan, false);
        } else if (m_nAutoPanSaved) {
            view->m_bAutoPan = *std::exchange(m_nAutoPanSaved, std::nullopt);
        }
    }
    view->m_bWall180 = block.wall180[m_channel->down] != 0;
    view->m_bCpiStrip = block.trackingSetup[m_channel->down] != 0;
    view->m_bLens170 = block.lens170[m_channel->down] != 0;
}

void PartnerService::LoadLensCircleFromShareMem() {
    auto& block = m_channel->Block();
    const int n = m_channel->n;
    const LensCircle circle{block.lensU[n], block.lensV[n], block.lensLr[n], block.lensSr[n]};
    if (circle.u < 1 || circle.v < 1 || circle.Lr < 1) return;

    const auto view = m_viewer.state.Edit();
    SetMainStreamCircle(*view, circle, view->SettingsSize());
    view->m_StoredCircleCopy = circle;
    view->m_bStoredCircleDirty = true;
    if (block.lensChanged[n] == 0) return;
    view->Cpu(SubView::Single) = {};
    block.lensChanged[n] = 0;
}

void PartnerService::SwitchViewMode() {
    volatile short& request = m_channel->Block().modeRequest[m_channel->n];
    const int code = request;
    const ViewMode mode = ViewModeFromFlags(code, ViewMode::Quad);
    if (code != static_cast<int>(mode)) return;
    m_viewer.modes.SwitchTo(mode);
    request = 0;
}

void PartnerService::ApplyViewRequest() {
    volatile short& request = m_channel->Block().mountRequest[m_channel->n];
    const int code = request;
    if (code != static_cast<int>(MountFromCode(code))) return;
    ChangeMount(*m_viewer.state.Edit(), MountFromCode(code));
    request = FE_NO_MOUNT_REQUEST;
}

void PartnerService::ToggleViewRequest() {
    auto& block = m_channel->Block();
    const int n = m_channel->n;
    if (block.showSourceRequest[n] == 1) {
        ToggleShowSource(*m_viewer.state.Edit());
        block.showSourceRequest[n] = 0;
    }
    if (const short zoom = block.zoomRequest[n]; zoom == kZoomInRequest || zoom == kZoomOutRequest) {
        ToggleTool(*m_viewer.state.Edit(), zoom == kZoomInRequest ? Tool::ZoomIn : Tool::ZoomOut);
        block.zoomRequest[n] = 0;
    }
}

void PartnerService::AimAtPipClick(Point source) {
    const bool aimed = AimPtzAtSourcePoint(*m_viewer.state.Edit(), m_viewer.state.Get().ClientSize(), source);
    if (aimed) m_viewer.renderer.RequestRedraw();
}

void PartnerService::OnRemoteResize() {
    const Size client = m_channel->ClientSize();
    MoveWindow(m_viewer.window.Handle(), 0, 0, client.width, client.height, FALSE);
}

void PartnerService::OnRemoteSettingsChanged(WPARAM what) {
    const ViewState view = m_viewer.state.Get();
    if (what != kReadSettingsFile || !view.m_bSetUp) return;
    m_viewer.settings.ReadToIni(view.SettingsSize());
    ApplyRequests();
}

void PartnerService::OnRemoteTimer() {
    volatile BYTE& request = m_channel->Block().snapshotRequest[m_channel->n];
    if (request == 0) return;
    const Picture snapshot{m_viewer.renderer.TakeSnapshot(), RowOrder::BottomUp};
    RgbImage output;
    if (!FitToOutput(snapshot, m_viewer.state.Get(), output)) return;
    WriteFrameToPartner(kSnapshotBuffer, FE_OUTPUT_SNAPSHOT, output.View());
    request = 0;
    Signal(kSnapshotDoneEvent);
}

void PartnerService::OnRemoteWriteIni(const ui::Message& message) {
    const ViewState view = m_viewer.state.Get();
    if (!view.m_bSetUp) return;
    const int nCam =
        message.wParam == kSaveUnderOtherNumber ? static_cast<int>(message.lParam) : m_channel->n;
    WriteViewKeys(m_viewer.host.Ini().Camera(nCam), KeyPrefixesFor(view.SettingsSize(), view.m_nLensType),
                  view);
}

// The whole source has no route: the host shows that by itself.
void PartnerService::Show(Tile tile, const Picture& picture, const ViewState& view) {
    const OutputRoute* const route = std::ranges::find(kOutputRoutes, tile, &OutputRoute::tile);
    if (route == std::end(kOutputRoutes)) return;
    RgbImage& output = m_pShareOut[route->buffer];
    if (!FitToOutput(picture, view, output)) output.Release();
}

void PartnerService::OnPassDrawn(const Frame&, const ViewState& view) {
    if (!view.m_bRemoteRenderer || !m_channel) return;
    auto& block = m_channel->Block();
    auto& ready = block.frameReady[m_channel->down];
    if (++m_nPass == 0) ++m_nPass;

    ready.begun = m_nPass;
    for (const auto& [mode, tile, buffer, kind] : kOutputRoutes) {
        // The modes share the buffers, so the host must not find another mode's sizes.
        WriteFrameToPartner(buffer, kind, mode == view.m_nModeCode ? m_pShareOut[buffer].View() : RgbView{});
    }
    block.tracking[m_channel->down] = view.m_bTracking && view.m_bOnSchedule;
    ready.finished = m_nPass;

    SetEvent(m_hDrawImgEvent.get());
}

// The host's buffers have room for as many pixels as the largest frame that it has handed over.
bool PartnerService::FitToOutput(const Picture& picture, const ViewState& view, RgbImage& output) {
    if (picture.pixels.IsEmpty()) return false;
    const Size size = ShrinkToFit(picture.pixels.Extent(), {view.m_nLastSettingW, view.m_nLastSettingH});
    ConstRgbView pixels = picture.pixels;
    RgbImage scaled;
    if (size != pixels.Extent()) {
        if (!scaled.Resize(size) || !ResizeBilinear24(pixels, scaled.View())) return false;
        pixels = scaled.View();
    }
    return output.Resize(size) && CopyImageFlip(pixels, output.View(), picture.order == RowOrder::TopDown);
}

void PartnerService::WriteFrameToPartner(int buffer, int kind, ConstRgbView picture) const {
    void* const address = ULongToPtr(m_channel->Block().outputBuffers[buffer][m_channel->n]);
    const bool written = address && !picture.IsEmpty() &&
                         WriteToProcess(m_hHostProcess.get(), address, picture.pixels, picture.Bytes());
    m_channel->SetOutputSize(kind, written ? picture.Extent() : Size{});
}

}  // namespace orbilens
