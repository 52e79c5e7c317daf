// What the rough host does with the operations of the interface.
#include <algorithm>
#include <numeric>

#include <gtest/gtest.h>

#include "dll/harness/camera.h"
#include "dll/harness/wait.h"
#include "dll/stress/rough_host.h"

namespace stress {
namespace {

using Call = Actor::Call;

// Small, so that a Direct3D without a graphics card keeps up.
constexpr harness::Size kCell = {320, 240};
constexpr int kCellsInRow = 4;

// Cells fill rows from the left: camera 5 gets the second cell of the second row, at 320, 240.
harness::Rect CellOf(int camera) {
    const int left = camera % kCellsInRow * kCell.width;
    const int top = camera / kCellsInRow * kCell.height;
    return {left, top, left + kCell.width, top + kCell.height};
}

// The kinds repeat after eight numbers. Other actions ask this too, so their choices follow the
// usual kind even when Open has picked another.
int UsualKind(int camera) {
    constexpr int kKinds[] = {FE_CAM_FISHEYE, FE_CAM_FISHEYE,       FE_CAM_IMV1,    FE_CAM_FISHEYE,
                              FE_CAM_FISHEYE, FE_CAM_FISHEYE_SMALL, FE_CAM_FISHEYE, FE_CAM_WIDE_ANGLE};
    return kKinds[static_cast<size_t>(camera) % std::size(kKinds)];
}

// Reading it all is the check: a picture that is smaller than it says ends at a page that faults.
bool HasLight(const BYTE* pixels, int width, int height) {
    // Starting the product with a size_t and summing in 64 bits keeps large pictures from
    // overflowing. Null counts as dark and is not read.
    return pixels && std::accumulate(pixels, pixels + size_t{3} * width * height, uint64_t{0}) > 0;
}

}  // namespace

RoughHost::Home::Home() {
    // Windows of other threads would cover it.
    SetWindowPos(window.Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The window is made on first use and kept in the actor's home. It belongs to the thread that
// asked for it.
HWND RoughHost::Home::Cell(int camera) {
    auto& cell = cells.at(static_cast<size_t>(camera));
    if (!cell) cell.emplace(CellOf(camera), window.Handle());
    return cell->Handle();
}

void RoughHost::Open(Actor& actor, int camera) {
    Dice& dice = actor.dice;
    Slot& slot = m_slots[camera];
    const HWND cell = HomeOf(actor).Cell(camera);
    // One time in eight the kind is drawn by chance, and it may then be no valid kind at all.
    const int kind = dice.OneIn(8) ? dice.Mostly(FE_CAM_FISHEYE, FE_CAM_FISHEYE_SMALL) : UsualKind(camera);
    const bool onGraphics = dice.OneIn(harness::kEmulated ? 8 : 3);
    // Otherwise the camera finds whatever the wild commands have left in the file.
    if (!dice.OneIn(4)) {
        SetNames(actor, camera, m_names.identifier);
        harness::StoreSettings({.path = onGraphics ? harness::Path::Graphics : harness::Path::Processor,
                                .mount = dice.From(harness::kMounts),
                                .mode = dice.From(harness::kModes),
                                .pictureInPicture = !dice.OneIn(3),
                                .source = Footage::MainSize(camera),
                                .detectCircle = dice.OneIn(4)},
                               m_names.CameraSection(camera));
    }
    // Both calls undo what earlier wild commands may have left for this number. One time in
    // sixteen the camera is left not windowed on purpose.
    SetInfo(actor, camera, FE_CMD_SET_WINDOWED, !dice.OneIn(16), nullptr);
    SetInfo(actor, camera, FE_CMD_SET_CONNECTION_LOST, FALSE, nullptr);
    {
        // The braces end this Call before the one for MoveCameraWindow begins.
        const Call call(actor, "Open", {camera, kind, onGraphics});
        const HWND window = m_fisheye.Open(camera, cell, kind);
        slot.window = window;
        // Just what this thread saw: another one may close or reopen the number at the same time.
        slot.seemsOpen = window != nullptr;
        ++slot.opensInRound;
    }
    // A new camera starts on its main stream, so nine in ten of its frames have the full width
    // until ChangeStream says otherwise.
    slot.onMainStream = true;
    RECT place = {0, 0, kCell.width, kCell.height};
    const Call call(actor, "MoveCameraWindow", {camera});
    m_fisheye.MoveCameraWindow(camera, &place);
}

// Goes through the cameras one at a time, without dice: open, three main frames, close. All are
// children of the home window itself and not of cells.
void RoughHost::PlayQuietly() {
    constexpr int kFrames = 3;
    Actor& actor = m_watchdog[0];
    const HWND parent = HomeOf(actor).window.Handle();
    for (int camera = 0; camera < kCameras; ++camera) {
        const Call call(actor, "a quiet camera", {camera});
        m_fisheye.Open(camera, parent, UsualKind(camera));
        const FencedFrame& frame = m_footage.MainStream(camera, FE_FMT_YUV);
        for (int count = 0; count < kFrames; ++count) {
            const auto [width, height] = frame.size;
            m_fisheye.VideoInput(camera, frame.pixels.Data(), width, height, FE_FMT_YUV, FALSE);
            if (UsualKind(camera) == FE_CAM_WIDE_ANGLE) {
                const FencedBytes out(frame.Bytes());
                m_fisheye.WideAngleInput(camera, frame.pixels.Data(), out.Data(), width, height, FE_FMT_YUV,
                                         0);
            }
            // Lets the windows handle their messages between frames, as the cameras live on this
            // thread.
            harness::PumpMessages();
        }
        m_fisheye.Close(camera);
    }
    harness::PumpMessages();
}

// A careless host opens a number twice.
void RoughHost::Reopen(Actor& actor, int camera) {
    // Three times in four the number is closed first; otherwise Open meets one that may still be
    // in use.
    if (!actor.dice.OneIn(4)) Close(actor, camera);
    Open(actor, camera);
}

void RoughHost::Close(Actor& actor, int camera) {
    Slot& slot = m_slots[camera];
    // Gives up instead of waiting while a snapshot's pixels are being read, as they may go with
    // the camera. The lock is shared, so several threads can close the same number at once.
    if (!TryAcquireSRWLockShared(&slot.pixelsInUse)) return;
    slot.seemsOpen = false;
    // Close leaves a viewer alone that has been told to render for another process.
    SetInfo(actor, camera, FE_CMD_SET_SHAREMEM_OUTPUT, FALSE, nullptr);
    const Call call(actor, "Close", {camera});
    // The number has to come back even if the camera was closed already or was not opened.
    EXPECT_EQ(m_fisheye.Close(camera), camera);
    ReleaseSRWLockShared(&slot.pixelsInUse);
}

// With the camera still open, and with any panes that are in the cell.
void RoughHost::DestroyCell(Actor& actor, int camera) {
    const Call call(actor, "destroy the parent", {camera});
    // The entry has to be emptied first, because Cell makes a window only where there is none. The
    // new one serves later opens and panes.
    HomeOf(actor).cells.at(static_cast<size_t>(camera)).reset();
    HomeOf(actor).Cell(camera);
    // One time in four the camera is left open without its parent.
    if (!actor.dice.OneIn(4)) Close(actor, camera);
}

void RoughHost::Move(Actor& actor, int camera) {
    Dice& dice = actor.dice;
    // As a rule a place inside the cell. The lines below may overwrite it, and the last one that
    // does so wins.
    RECT place = {0, 0, dice.Between(100, kCell.width), dice.Between(100, kCell.height)};
    // From -1 these edges give widths of -1, 0, 1, 3 and 1501: inverted, empty, tiny and far too
    // wide.
    if (dice.OneIn(4)) place = {-1, -1, dice.OneOf({-2, -1, 0, 2, 1500}), dice.OneOf({-2, -1, 0, 2, 30})};
    // With the top at INT_MIN the height is either 1 or too large for an int.
    if (dice.OneIn(8)) place = {dice.Wild(), INT_MIN, dice.Wild(), dice.OneOf({INT_MIN + 1, INT_MAX})};
    const Call call(actor, "MoveCameraWindow",
                    {camera, int(place.left), int(place.top), int(place.right), int(place.bottom)});
    m_fisheye.MoveCameraWindow(camera, &place);
}

void RoughHost::PushFrame(Actor& actor, int camera) {
    Dice& dice = actor.dice;
    const Slot& slot = m_slots[camera];
    // A change of format sets the camera up anew, while all other frames and every Close wait.
    const int format = dice.OneIn(300) ? dice.OneOf({FE_FMT_YUV, FE_FMT_RGB24}) : slot.format.load();
    // Nine in ten frames are main ones while the slot is on the main stream, and at least one in
    // four otherwise.
    const bool main = slot.onMainStream ? !dice.OneIn(10) : dice.OneIn(4);
    const FencedFrame& frame =
        main ? m_footage.MainStream(camera, format) : m_footage.Any(dice, camera, format);
    const auto [width, height] = frame.size;
    const BYTE bottomUp = dice.OneIn(2);

    const Call call(actor, "a frame", {camera, width, height, format, bottomUp});
    m_fisheye.VideoInput(camera, frame.pixels.Data(), width, height, format, bottomUp);
    // The same frame goes to each entry point, so they see matching sizes and formats.
    m_fisheye.PushSettingFrame(camera, frame.pixels.Data(), width, height, format, bottomUp, 1);
    if (UsualKind(camera) == FE_CAM_WIDE_ANGLE || dice.OneIn(10)) {
        // Exactly as large as the input, so that writing past the picture's end faults at once or
        // is noticed when the block is freed.
        const FencedBytes out(frame.Bytes());
        m_fisheye.WideAngleInput(camera, frame.pixels.Data(), out.Data(), width, height, format, dice.Wild());
    }
    ++m_tally.frames;
}

// No byte of these may be read.
void RoughHost::PushBadFrame(Actor& actor, int camera) {
    Dice& dice = actor.dice;
    // A block of no bytes starts on the page without access, so reading even its first byte
    // faults.
    const FencedBytes nothing(0);
    BYTE* pixels = nothing.Data();
    int width = 640, height = 480, format = FE_FMT_YUV;
    // Each case spoils one thing and leaves the rest plausible, apart from the second, which has
    // neither pixels nor size. The last one takes a camera number outside the range on either
    // side.
    switch (dice.Below(6)) {
        case 0: pixels = nullptr; break;
        case 1: pixels = nullptr, width = height = 0; break;
        case 2: width = dice.OneOf({0, -1, INT_MIN, INT_MAX, 65536}); break;
        case 3: height = dice.OneOf({0, -480, INT_MIN, INT_MAX, 65536}); break;
        case 4: format = dice.OneOf({-1, 2, INT_MAX}); break;
        default: camera = dice.OneOf<int>({-1, FE_MAX_CAMERAS, INT_MIN, INT_MAX});
    }
    const Call call(actor, "a bad frame", {camera, width, height, format});
    m_fisheye.VideoInput(camera, pixels, width, height, format, FALSE);
    m_fisheye.PushSettingFrame(camera, pixels, width, height, format, FALSE, 1);
    // Input and output are the same pointer, so a write would fault as well.
    m_fisheye.WideAngleInput(camera, pixels, pixels, width, height, format, 0);
}

// Changes just what later calls of PushFrame choose. YUV is listed twice and so comes up two times
// in three.
void RoughHost::ChangeStream(Actor& actor, int camera) {
    m_slots[camera].format = actor.dice.OneOf({FE_FMT_YUV, FE_FMT_YUV, FE_FMT_RGB24});
    m_slots[camera].onMainStream = !actor.dice.OneIn(3);
}

void RoughHost::SwitchMode(Actor& actor, int camera) {
    int mode = UsualKind(camera) == FE_CAM_IMV1
                   ? actor.dice.OneOf({FE_VIEW_IMV1_PTZ, FE_VIEW_IMV1_QUAD, FE_VIEW_IMV1_PERI})
                   : actor.dice.From(harness::kModes);
    // The mode is passed both as the value and by address.
    SetInfo(actor, camera, FE_CMD_SET_VIEW_MODE, mode, &mode);
}

void RoughHost::SetSwitches(Actor& actor, int camera) {
    const Call call(actor, "the switches", {camera});
    m_fisheye.SetISDDR(camera, actor.dice.Wild());
    m_fisheye.EnableImageAlignment(camera, actor.dice.Wild());
    // The callback is taken away and put back while other threads may be in calls, and it is set
    // again at the end.
    m_fisheye.SetCallBack(nullptr);
    m_fisheye.SetCallBack(this);
}

// A snapshot whose pixels are not read may meet a Close or another snapshot.
void RoughHost::TakeSnapshot(Actor& actor, int camera) {
    SRWLOCK* const inUse = &m_slots[camera].pixelsInUse;
    const bool reads = actor.dice.OneIn(2);
    // Reading needs the lock alone, so that no Close or other snapshot made here can replace the
    // pixels meanwhile. If it is taken, the snapshot is skipped and not waited for.
    if (!(reads ? TryAcquireSRWLockExclusive(inUse) : TryAcquireSRWLockShared(inUse))) return;

    FEImageQuery image = {};
    if (actor.dice.OneIn(3)) {
        // One time in four the pane may belong to another camera than the one asked. Without a
        // pane the handle is null.
        image.hNode = AnyPane(actor.dice, actor.dice.OneIn(4) ? actor.dice.Below(kCameras) : camera);
        SetInfo(actor, camera, FE_CMD_GET_CURRENT_IMAGE, 0, &image);
    } else {
        const Call call(actor, "GetSnapShot", {camera});
        FESnapShot shot = {};
        m_fisheye.GetSnapShot(camera, &shot);
        // Brings both ways of asking into one form, so the check below serves either.
        image = {nullptr, shot.pRGB24, shot.nWidth, shot.nHeight};
    }
    if (reads) m_tally.pictures += HasLight(image.pRGB24, image.nWidth, image.nHeight);
    // Has to match the way in which the lock was taken.
    reads ? ReleaseSRWLockExclusive(inUse) : ReleaseSRWLockShared(inUse);
}

// In the cell of any camera, so that it may lose its parent without its own camera.
void RoughHost::AddPane(Actor& actor, int camera) {
    const HWND cell = HomeOf(actor).Cell(actor.dice.Below(kCameras));
    FENodeRequest request = {TRUE, actor.dice.Mostly(0, 4), cell, nullptr};
    SetInfo(actor, camera, FE_CMD_NODE, 0, &request);
    // The library fills in the handle; null means that it made no pane, for instance for a wild
    // group.
    if (!request.hNode) return;
    ++m_tally.panes;
    {
        // Held for the list alone and not during calls into the library, where it could make other
        // threads wait.
        const std::lock_guard lock(m_panesMutex);
        m_panes.push_back({camera, request.nGroup, request.hNode});
    }
    const Call call(actor, "place the pane", {camera, request.nGroup});
    SetWindowPos(request.hNode, HWND_TOP, 0, 0, kCell.width / 2, kCell.height / 2, SWP_NOACTIVATE);
}

void RoughHost::RemovePane(Actor& actor, int camera) {
    std::unique_lock lock(m_panesMutex);
    const auto found = std::ranges::find(m_panes, camera, &Pane::camera);
    if (found == m_panes.end()) return;
    // Filled in before the erase, which invalidates the iterator.
    FENodeRequest request = {FALSE, found->group, nullptr, found->window};
    // Off the list before the library is asked, so no two threads remove the same pane. The lock
    // is released first, so it is not held during the call.
    m_panes.erase(found);
    lock.unlock();
    SetInfo(actor, camera, FE_CMD_NODE, 0, &request);
}

void RoughHost::ShowSettings(Actor& actor, int camera) {
    // Mostly(1, 1) gives 1 four times in five and otherwise a wild number.
    const int type = UsualKind(camera) == FE_CAM_IMV1 ? 2 : actor.dice.Mostly(1, 1);
    const Call call(actor, "ShowSettingDialog", {camera, type});
    m_fisheye.ShowSettingDialog(camera, type);
}

void RoughHost::ShowFieldOfView(Actor& actor, int camera) {
    // Moves on from the given number to the next camera that is usually a wide-angle one, from 3
    // to 7 for instance. The search ends because there is such a camera below kCameras.
    Dice& dice = actor.dice;
    while (UsualKind(camera) != FE_CAM_WIDE_ANGLE) camera = (camera + 1) % kCameras;
    const FencedFrame& frame = m_footage.Any(dice, camera, dice.OneOf({FE_FMT_YUV, FE_FMT_RGB24}));
    const auto [width, height] = frame.size;
    const Call call(actor, "SetWideAngleFov", {camera, width, height, frame.format});
    m_fisheye.SetWideAngleFov(camera, dice.OneIn(3) ? nullptr : frame.pixels.Data(), width, height,
                              frame.format, dice.Wild());
}

void RoughHost::SetNames(Actor& actor, int camera, const std::string& identifier) {
    FEHostNames names = {};
    // copy adds no terminator; the zeroed struct supplies it as long as the identifier is shorter
    // than the field.
    identifier.copy(names.szFirst, sizeof names.szFirst);
    SetInfo(actor, camera, FE_CMD_SET_APNAME_GUID, 0, &names);
}

void RoughHost::SetInfo(Actor& actor, int camera, int command, int value, void* parameter) {
    const Call call(actor, "SetInfo", {camera, command, value});
    // Whatever the command and its value, the library has to answer with the camera's number.
    EXPECT_EQ(m_fisheye.SetInfo(camera, command, value, parameter), camera);
}

// Picks from the handles listed at this moment, or returns null if the camera has none. The lock
// ends with the function, so another thread may remove the pane before the handle is used.
HWND RoughHost::AnyPane(Dice& dice, int camera) {
    std::vector<HWND> windows;
    const std::lock_guard lock(m_panesMutex);
    for (const Pane& pane : m_panes) {
        if (pane.camera == camera) windows.push_back(pane.window);
    }
    return windows.empty() ? nullptr : dice.From(windows);
}

}  // namespace stress
