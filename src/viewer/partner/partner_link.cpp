/*
 * Runs a camera's rendering in a second process, with the shared block, window messages and an
 * event as the ways between the two. Connect finds the block and claims the camera's place,
 * StartPartner adds the process and the thread that watches it, and Serve sets m_bServedByPartner,
 * without which PublishChanges passes nothing on. Changes of state go out through PublishChanges,
 * usually just before the message or frame that depends on them. Pictures come back when the event
 * wakes WatchPartner, which asks for a redraw, and the draw pass copies them in
 * PresentPartnerFrames. Methods work on a copy of m_ends, whose shared pointers keep channel and
 * partner alive if another thread takes them out.
 */
#include "viewer/partner/partner_link.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>

#include <orbilens/messages.h>

#include "render/view_renderer.h"
#include "support/trace.h"
#include "viewer/shared_options.h"

namespace orbilens {
namespace {

// A choice for all cameras is left in the block for so many, open or not.
constexpr int kLowResCameras = 96;

// A partner's start holds up every frame of the process, so one that dies again and again is started less and
// less often: after a second at first, at most after about a minute. One that lived as long counts as well.
constexpr DWORD kFirstRestartWaitMs = 1000;
constexpr int kRestartWaitDoublings = 6;
constexpr DWORD kSteadyLifeMs = 60'000;

// Over all component objects of the process.
struct Places {
    // Set by Connect and cleared by Disconnect, by camera number.
    std::array<bool, FE_PARTNER_CAMERAS> taken{};
    // Partners left running by Disconnect, until StartPartner adopts them or EndKeptPartners has
    // them quit.
    std::array<std::shared_ptr<PartnerProcess>, FE_PARTNER_CAMERAS> kept;
};
Guarded<Places> g_places;

// An action without a message here makes OnMouse decline the event.
std::optional<UINT> ForwardedMessage(MouseAction action) {
    switch (action) {
        case MouseAction::Press: return WM_FE_LBUTTONDOWN;
        case MouseAction::Move: return WM_FE_MOUSEMOVE;
        case MouseAction::Release: return WM_FE_LBUTTONUP;
        case MouseAction::Wheel: return WM_FE_MOUSEWHEEL;
        default: return std::nullopt;
    }
}

}  // namespace

PartnerLink::PartnerLink(ui::Window& window, SharedViewState& state, HostLink& host, StripWatcher& watcher,
                         std::function<void()> requestRedraw)
    : m_window(window),
      m_state(state),
      m_host(host),
      m_watcher(watcher),
      m_requestRedraw(std::move(requestRedraw)) {}

// On Taken, m_ends stays without a channel, so this object neither writes to the block nor frees
// the other viewer's place in Disconnect.
PartnerLink::Place PartnerLink::Connect(const std::string& shareName) {
    const auto channel = PartnerChannel::OpenAsHost(shareName, m_host.Camera());
    if (!channel) return Place::NoBlock;
    if (m_host.Identity().m_strHostName.empty()) m_host.SetIdentity(channel->Names());
    // The exchange tests and claims the place under one lock, so two viewers cannot both find it
    // free. HasPartnerPlace comes first because a higher camera number would lie outside the
    // array.
    if (channel->HasPartnerPlace() && std::exchange(g_places.Edit()->taken[channel->n], true))
        return Place::Taken;
    m_ends.Edit()->channel = channel;
    return Place::Ours;
}

bool PartnerLink::CanBeServed() const {
    const auto channel = m_ends.Get().channel;
    return channel && channel->HasPartnerPlace();
}

// A running partner is left as it is. A dead one is ended first, which also stops its watching
// thread, and then a kept partner is preferred to a new process if it still runs.
bool PartnerLink::StartPartner() {
    auto [channel, partner] = m_ends.Get();
    if (!channel || !channel->HasPartnerPlace()) return false;
    if (partner && partner->IsRunning()) return true;
    EndPartner();

    partner = std::exchange(g_places.Edit()->kept[channel->n], nullptr);
    if (!partner || !partner->IsRunning()) {
        partner.reset();
        partner = PartnerProcess::Start(channel);
    }
    // Must be stored before the thread starts: WatchPartner fetches the partner from m_ends and
    // returns at once if there is none.
    m_ends.Edit()->partner = partner;
    return partner && m_hDrawImgThread.Start(&DrawImageThreadProc, this, 0, false);
}

bool PartnerLink::MayStartAnother() const {
    const Deaths deaths = m_deaths.Get();
    if (deaths.inRow == 0) return true;
    // One death gives 1000 ms, four in a row 8000 ms, and seven or more stay at 64,000 ms.
    const DWORD wait = kFirstRestartWaitMs << std::min(deaths.inRow - 1, kRestartWaitDoublings);
    // The unsigned difference stays right when the tick count wraps round to zero.
    return GetTickCount() - deaths.lastAt >= wait;
}

bool PartnerLink::Serve(Size frame) {
    const auto partner = m_ends.Get().partner;
    if (!partner || !partner->AllocPartnerBuffers(frame)) return false;
    // Set after the buffers exist, since from here on changes are published and mouse events
    // forwarded.
    m_state.Edit()->m_bServedByPartner = true;
    return true;
}

// The thread is stopped before the partner is given to the caller. Were it still waiting when the
// process ends, it would count that as a death and ask for a new layout.
std::shared_ptr<PartnerProcess> PartnerLink::TakePartner() {
    m_hDrawImgThread.Stop(true, true);
    m_state.Edit()->m_bServedByPartner = false;
    return std::exchange(m_ends.Edit()->partner, nullptr);
}

void PartnerLink::EndPartner() {
    if (const auto partner = TakePartner()) partner->Terminate();
}

void PartnerLink::Disconnect() {
    const auto partner = TakePartner();
    const auto channel = std::exchange(m_ends.Edit()->channel, nullptr);
    if (!channel) return;
    if (partner && channel->Block().keptCamera == channel->n) {
        // The index is in range, because StartPartner gives a partner to none but cameras with a
        // place.
        g_places.Edit()->kept[channel->n] = partner;
    } else if (partner) {
        partner->Quit();
    }
    m_pPartnerFrame = {};
    // Freed after the partner has been put into kept, so that the next viewer to claim the place
    // can find it there.
    if (channel->HasPartnerPlace()) g_places.Edit()->taken[channel->n] = false;
}

bool PartnerLink::IsKeptCamera() const {
    const auto channel = m_ends.Get().channel;
    return channel && channel->Block().keptCamera == channel->n;
}

void PartnerLink::EndKeptPartners() {
    // The exchange empties the array, so a partner told to quit here cannot be adopted later.
    for (const auto& partner : std::exchange(g_places.Edit()->kept, {})) {
        if (partner) partner->Quit();
    }
}

void PartnerLink::HandOver(const HostFrame& frame) {
    // Published first, so that the frame does not reach the partner ahead of the settings it
    // belongs to.
    PublishChanges();
    if (const auto partner = m_ends.Get().partner) partner->HandOver(frame);
}

void PartnerLink::OnMoved(const RECT& rect) const {
    const auto [channel, partner] = m_ends.Get();
    if (!channel) return;
    auto& block = channel->Block();
    const int n = channel->n;
    block.currentCamera = n;
    block.windowRect[n].left = rect.left;
    block.windowRect[n].top = rect.top;
    block.windowRect[n].right = rect.right;
    block.windowRect[n].bottom = rect.bottom;
    // A camera that is being served publishes its size with its state.
    if (!channel->HasPartnerPlace() || m_state.Get().m_bServedByPartner) return;
    // A window from (100, 50) to (740, 530) gives 640 by 480.
    block.clientSize[n].width = rect.right - rect.left;
    block.clientSize[n].height = rect.bottom - rect.top;
}

int PartnerLink::SettleLowRes(int stored) const {
    const auto channel = m_ends.Get().channel;
    if (!channel) return stored;
    // Read once, so that the value tested is also the value used. The result is written back even
    // when the stored option wins.
    const int shared = channel->LowRes();
    const int lowRes = IsLowResForAll(shared) ? shared : stored;
    channel->SetLowRes(lowRes);
    return lowRes;
}

void PartnerLink::ShareLowResWithAll(int lowRes) const {
    const auto channel = m_ends.Get().channel;
    if (!channel) return;
    for (int n = 0; n < kLowResCameras; ++n) channel->Block().lowRes[n] = static_cast<short>(lowRes);
    // Reaches this camera's entry even if its number lies beyond the loop.
    channel->SetLowRes(lowRes);
}

void PartnerLink::OnAligned() {
    PublishChanges();
    const auto [channel, partner] = m_ends.Get();
    if (!partner) return;
    // Set before the message goes out, so that the partner finds it on waking. The channel needs
    // no check: it is stored before a partner can be, and Disconnect removes it after the partner.
    channel->Block().lensChanged[channel->n] = 1;
    Tell(partner, WM_FE_REMOTE_TIMER);
}

void PartnerLink::OnTrackingSetupChanged() {
    PublishChanges();
    if (const auto partner = m_ends.Get().partner) Tell(partner, WM_FE_TRACKING_SETUP);
}

// The partner's window has the size of this one, as published, and draws the box with its own tool. It gets
// the tool only for the box, so that no request of this viewer's tools can come between.
void PartnerLink::OnBox(const PointerMark& box) {
    const auto partner = m_ends.Get().partner;
    // An empty area would also make the division below one by zero.
    if (!partner || box.area.IsEmpty()) return;
    PublishChanges();
    const Size client = FitToPanes(m_state.Get(), m_window.Handle()).ClientSize();
    const Point press = Rescale(box.press, box.area, client);
    // With a half width of 40 in an area 320 wide and a client 640 wide, the drag ends 80 pixels
    // to the right of the press.
    const Point end{press.x + box.boxHalfWidth * client.width / box.area.width, press.y};
    partner->Notify(WM_FE_DRAGPTZ_TOOL);
    partner->Notify(WM_FE_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    partner->Notify(WM_FE_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(end.x, end.y));
    partner->Notify(WM_FE_LBUTTONUP, 0, MAKELPARAM(end.x, end.y));
    // Tell delivers what the Notify calls before it have queued, in that order.
    Tell(partner, WM_FE_DRAGPTZ_TOOL);
}

void PartnerLink::OnPipClick(Size area, Point source) {
    const auto partner = m_ends.Get().partner;
    if (!partner || area.IsEmpty()) return;
    PublishChanges();
    // Point (160, 120) of a 320 by 240 area becomes (640, 480) in a client of 1280 by 960.
    const Point point = Rescale(source, area, FitToPanes(m_state.Get(), m_window.Handle()).ClientSize());
    Tell(partner, WM_FE_LBUTTONDOWN, kPipClick, MAKELPARAM(point.x, point.y));
}

bool PartnerLink::OnRemoteTimer() {
    const auto [channel, partner] = m_ends.Get();
    if (!channel) return false;
    if (partner && m_state.Get().m_bServedByPartner) {
        PublishChanges();
        partner->Send(WM_FE_REMOTE_TIMER);
    }
    return true;
}

bool PartnerLink::PublishChanges(Sender sender) {
    // State and ends are read inside the lock. Otherwise a thread holding an older view could
    // publish it after a newer one.
    const Lock lock(m_csPublish);
    const auto [channel, partner] = m_ends.Get();
    const ViewState view = FitToPanes(m_state.Get(), m_window.Handle());
    // With nobody to tell, nothing is left to pass on, hence true. False means that a request is
    // still held back and the caller has to publish again.
    if (!partner || !view.m_bServedByPartner) return true;
    const bool published = m_requests.Publish(view, *channel, *partner);
    if (partner->HasWaiting()) Deliver(partner, sender);
    return published;
}

void PartnerLink::Deliver(const std::shared_ptr<PartnerProcess>& partner, Sender sender) {
    if (sender == Sender::WindowThread) return m_window.Post([partner] { partner->Deliver(); });
    // PublishChanges gets here while holding m_csPublish, so the sending is put off until the
    // locks are released. The captured pointer keeps the partner alive until then.
    AfterLocks([partner] { partner->Deliver(); });
}

void PartnerLink::Tell(const std::shared_ptr<PartnerProcess>& partner, UINT message, WPARAM wParam,
                       LPARAM lParam) {
    partner->Notify(message, wParam, lParam);
    Deliver(partner);
}

bool PartnerLink::PresentPartnerFrames(ViewState& view, PictureSink& sink) {
    const auto [channel, partner] = m_ends.Get();
    if (!partner) return false;

    // Pictures that change while they are copied are dropped: their successors will ask for another pass.
    const auto& ready = channel->Block().frameReady[channel->down];
    const UINT pass = ready.finished;
    // With finished at 7 and begun at 8 the partner is in the middle of a pass, and a zero means
    // that none has been completed.
    if (pass == 0 || ready.begun != pass) return false;
    std::atomic_thread_fence(std::memory_order_acquire);
    for (const auto& [mode, tile, buffer, kind] : kOutputRoutes) {
        if (mode == view.m_nModeCode && !partner->ReadOutput(buffer, kind, m_pPartnerFrame[buffer]))
            return false;
    }
    // Keeps the second look at begun behind the copying. If it has moved from 7 to 8 meanwhile,
    // the copies may mix two passes. Nothing has been shown by then, so the tiles of a mode change
    // together.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (ready.begun != pass) return false;

    view.m_bOnSchedule = channel->Block().tracking[channel->down] != 0;
    for (const auto& [mode, tile, buffer, kind] : kOutputRoutes) {
        if (mode != view.m_nModeCode) continue;
        const ConstRgbView pixels = m_pPartnerFrame[buffer].View();
        if (tile == Tile::Strip && view.m_bCpiStrip) m_watcher.ShowStripInSetup(pixels, view);
        sink.Show(tile, {pixels, RowOrder::BottomUp}, view);
    }
    return true;
}

RgbImage PartnerLink::TakeSnapshot() {
    const auto [channel, partner] = m_ends.Get();
    if (!partner) return {};
    // A request may have to wait for the last one of its kind.
    if (!PublishChanges() && partner->Send(WM_FE_REMOTE_TIMER)) PublishChanges();

    // Volatile, so that the test after Send reads what the partner has written. The partner
    // answers by setting it back to 0.
    volatile BYTE& request = channel->Block().snapshotRequest[channel->n];
    request = 1;
    const bool taken = partner->Send(WM_FE_REMOTE_TIMER) && request == 0;
    // Withdrawn on failure too, or a later timer message would still find the request.
    request = 0;
    RgbImage picture;
    if (!taken || !partner->ReadOutput(kSnapshotBuffer, FE_OUTPUT_SNAPSHOT, picture)) return {};
    Trace("Zorim__RtnW=%d_nCam=%d", picture.Extent().width, channel->n);
    return picture;
}

bool PartnerLink::OnMouse(const MouseEvent& event, const ViewState& view) {
    const auto message = ForwardedMessage(event.action);
    const auto [channel, partner] = m_ends.Get();
    if (!partner || !message || !view.m_bServedByPartner || view.bPPTZGroup) return false;

    // The partner must know the current tool and view before it interprets the event.
    PublishChanges();
    channel->Block().currentCamera = channel->n;
    // The origin would be taken for no point at all.
    const Point point = event.point == Point{} ? Point{1, 0} : event.point;
    Tell(partner, *message, MAKEWPARAM(event.keys, event.wheelDelta), MAKELPARAM(point.x, point.y));
    return true;
}

// The partner reads the same file, so there is no need to tell it what that says.
void PartnerLink::OnSettingsRead(const CameraSettingsIni&, int) {
    const Lock lock(m_csPublish);
    // Makes the state just read the one that later changes are compared with. The lock keeps
    // another thread from publishing in between.
    m_requests.StartFrom(m_state.Get());
    if (const auto partner = m_ends.Get().partner) Tell(partner, WM_FE_SETTINGS_CHANGED, kReadSettingsFile);
}

// The partner adds where the views look, when this viewer has finished with the file.
void PartnerLink::OnSettingsWritten(const CameraSettingsIni&, int nCam) {
    const auto channel = m_ends.Get().channel;
    // Else an older choice for all cameras would win over this camera's own at its next set-up.
    if (channel) channel->SetLowRes(m_state.Get().m_nShowSrcLowRes);
    SaveViews(nCam);
}

void PartnerLink::SaveViews(int nCam) const {
    const auto partner = m_ends.Get().partner;
    if (!partner || !m_state.Get().m_bServedByPartner) return;
    const bool own = nCam == m_host.Camera();
    // For the own camera both parameters are 0. For camera 5 of another number they are
    // kSaveUnderOtherNumber and 5.
    AfterLocks([=] { partner->Send(WM_FE_WRITE_INI, own ? 0 : kSaveUnderOtherNumber, own ? 0 : nCam); });
}

DWORD WINAPI PartnerLink::DrawImageThreadProc(void* self) {
    Contain("the draw-image thread", [self] { static_cast<PartnerLink*>(self)->WatchPartner(); });
    return 0;
}

void PartnerLink::WatchPartner() {
    const auto partner = m_ends.Get().partner;
    if (!partner) return;
    // The order matters twice: the enum below follows it, and of several signalled handles the
    // wait reports the first. A stop therefore wins over the partner's end, and that over new
    // pictures. A failed wait also leaves the loop, and is not counted as a death.
    const HANDLE events[] = {m_hDrawImgThread.StopEvent(), partner->Handle(), partner->DrawImageEvent()};
    enum : DWORD { kStop = WAIT_OBJECT_0, kPartnerEnded, kNewPictures };
    DWORD event = kStop;
    while ((event = WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE)) == kNewPictures)
        m_requestRedraw();
    if (event != kPartnerEnded) return;

    // The camera still does not fit: it stays at its last picture until a frame sets it up again, with a new
    // partner.
    {
        const auto deaths = m_deaths.Edit();
        const DWORD now = GetTickCount();
        // A partner that lived 90 seconds starts the row again at 1. One that died after 5 seconds
        // with two deaths before it makes 3, so the next start waits 4 seconds.
        deaths->inRow = now - partner->StartedAt() >= kSteadyLifeMs ? 1 : deaths->inRow + 1;
        deaths->lastAt = now;
    }
    {
        const auto view = m_state.Edit();
        view->m_bMemAllocFailed = true;
        view->m_bRelayoutWanted = true;
    }
    m_ends.Edit()->partner = nullptr;
    partner->Terminate();
}

}  // namespace orbilens
