#include "dll/stress/rough_host.h"

#include <algorithm>
#include <list>
#include <utility>

#include <gtest/gtest.h>

#include "dll/harness/wait.h"
#include "dll/harness/window_search.h"

namespace stress {
namespace {

using harness::Duration;

// The actors, by their index with the watchdog. The first is the thread that plays the round and opens
// menus and dialogs; the others bring frames, and now and then do something else.
constexpr int kWindowActor = 0;
constexpr int kMeddlers = 2;
constexpr int kFramesBetweenSteps = 20;

constexpr int kSlowdown = harness::kEmulated ? 8 : 1;
constexpr Duration kFramePause(8 * kSlowdown);
constexpr Duration kStepPause(4 * kSlowdown);
constexpr Duration kMeddlerPause(30 * kSlowdown);
constexpr UINT kModalTickMs = 20;

RoughHost* g_host = nullptr;

bool IsMenuOrDialogOpen() {
    return !harness::VisibleWindows(harness::kMenuClass).empty() ||
           !harness::VisibleWindows(harness::kDialogClass).empty();
}

}  // namespace

RoughHost::RoughHost(IFishEye& fisheye, Watchdog& watchdog, unsigned seed)
    : m_fisheye(fisheye), m_watchdog(watchdog), m_seeds(seed), m_menu(CreatePopupMenu()) {
    g_host = this;
    m_homes[kWindowActor] = std::make_unique<Home>();
    AppendMenuW(m_menu, MF_STRING, 100, L"The host's item");
}

RoughHost::~RoughHost() {
    m_fisheye.SetCallBack(nullptr);
    DestroyMenu(m_menu);
}

void RoughHost::PlayRound(int steps) {
    Actor& actor = m_watchdog[kWindowActor];
    actor.Begin("the window thread", m_seeds.Bits());
    m_fisheye.SetCallBack(this);
    const UINT_PTR timer = SetTimer(nullptr, 0, kModalTickMs, OnModalTick);
    for (int camera = 0; camera < kCameras; ++camera) Open(actor, camera);
    // Left to chance, this dialog's list would load the system's pictures long after the warm-up.
    OpenTourDialog(actor, 0);

    m_playing = true;
    m_roundOver = false;
    // The cameras are closed either way, also those whose windows the system has destroyed with their
    // threads.
    const bool threadsOutliveCameras = actor.dice.OneIn(2);
    m_threadsStepping = Watchdog::kActors - kWindowActor - 1;
    std::list<harness::Worker> threads;
    for (int index = kWindowActor + 1; index < Watchdog::kActors; ++index) {
        threads.emplace_back(
            [=, this, seed = m_seeds.Bits()] { PlayAlongside(index, seed, threadsOutliveCameras); });
    }
    for (int step = 0; step < steps; ++step) {
        Step(actor, Where::OutsideModalLoops);
        const Actor::Call call(actor, "messages");
        harness::PumpFor(kStepPause);
    }
    m_playing = false;
    if (threadsOutliveCameras) {
        // A step still under way, such as an Open or a snapshot that holds the pixels, would escape the count
        // of what is to be closed.
        const Actor::Call call(actor, "the end of the other threads' steps");
        EXPECT_TRUE(harness::WaitUntil([&] { return m_threadsStepping == 0; }));
    } else {
        const Actor::Call call(actor, "the end of the other threads");
        threads.clear();
    }
    CloseEverything(actor);
    m_roundOver = true;
    {
        const Actor::Call call(actor, "the end of the other threads");
        threads.clear();
    }
    for (int index = kWindowActor + 1; index < Watchdog::kActors; ++index) m_homes[index].reset();
    KillTimer(nullptr, timer);
    ExpectNothingLeft();
}

void RoughHost::PlayAlongside(int index, unsigned seed, bool outlivesCameras) {
    Actor& actor = m_watchdog[index];
    const bool meddles = index <= kMeddlers;
    actor.Begin(meddles ? "a command thread" : "a frame thread", seed);
    m_homes[index] = std::make_unique<Home>();
    meddles ? Meddle(actor) : Feed(actor);
    --m_threadsStepping;
    if (outlivesCameras) {
        const Actor::Call call(actor, "messages");
        while (!m_roundOver) harness::PumpFor(kFramePause);
    } else {
        // The cameras in its cells are closed after this thread has ended. Wine's Direct3D, which presents on
        // a thread of its own, may still be drawing into a window that the system destroys with its thread,
        // and the X error that follows ends the process; so the thread destroys them itself, and the library
        // hears of it. Closing.AfterTheWindowsThreadEnded leaves them to the system.
        const Actor::Call call(actor, "destroy the home");
        m_homes[index].reset();
    }
    // What is left of the thread's windows goes with it, and the library's among them without a word.
    m_dialogsLeftToSystem += static_cast<int>(
        std::ranges::count(harness::WindowsOfThisThread(), harness::kDialogClass, harness::ClassOf));
}

RoughHost::Home& RoughHost::HomeOf(const Actor& actor) const {
    return *m_homes.at(static_cast<size_t>(m_watchdog.IndexOf(actor)));
}

void RoughHost::ExpectNothingLeft() const {
    EXPECT_FALSE(IsMenuOrDialogOpen());
    const HWND window = m_homes[kWindowActor]->window.Handle();
    // A Close on another thread that found this one busy leaves the window to go at this thread's next
    // messages, which may come only now that the other threads have ended.
    EXPECT_TRUE(harness::WaitUntil([&] { return harness::Descendants(window).size() == m_slots.size(); }))
        << "Only the cells should be left, not " << harness::Descendants(window).size() << " windows";
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_EQ(GetCapture(), nullptr);
    ShowCursor(TRUE);
    EXPECT_EQ(ShowCursor(FALSE), 0) << "The cursor was not shown as often as it was hidden";
}

void RoughHost::Step(Actor& actor, Where allowed) {
    static constexpr Action kActions[] = {
        {&RoughHost::SendWildCommand, Where::AnyThread, 30},
        {&RoughHost::SwitchMode, Where::AnyThread, 8},
        {&RoughHost::TakeSnapshot, Where::AnyThread, 6},
        {&RoughHost::Move, Where::AnyThread, 5},
        {&RoughHost::ChangeStream, Where::AnyThread, 3},
        {&RoughHost::PushFrame, Where::AnyThread, 2},
        {&RoughHost::PushBadFrame, Where::AnyThread, 2},
        {&RoughHost::SetSwitches, Where::AnyThread, 2},
        {&RoughHost::RemovePane, Where::AnyThread, 1},
        {&RoughHost::Close, Where::AnyThread, 2},
        {&RoughHost::UseMouse, Where::WindowThread, 30},
        {&RoughHost::SendWindowCommand, Where::WindowThread, 25},
        {&RoughHost::SendOwnMessage, Where::WindowThread, 8},
        {&RoughHost::WorkDialog, Where::WindowThread, 8},
        {&RoughHost::AddPane, Where::WindowThread, 6},
        {&RoughHost::ResizePane, Where::WindowThread, 3},
        {&RoughHost::Reopen, Where::WindowThread, 2},
        {&RoughHost::OpenTourDialog, Where::WindowThread, 1},
        {&RoughHost::DestroyCell, Where::WindowThread, 1},
        {&RoughHost::OpenMenuOrDialog, Where::OutsideModalLoops, 4},
        {&RoughHost::ShowSettings, Where::OutsideModalLoops, 1},
        {&RoughHost::ShowFieldOfView, Where::OutsideModalLoops, 1},
    };
    int total = 0;
    for (const Action& action : kActions) total += action.where <= allowed ? action.weight : 0;
    // The table is in the order of Where, so the throw never reaches an action that is not allowed.
    const Action* action = kActions;
    for (int rest = actor.dice.Below(total); rest >= action->weight; ++action) rest -= action->weight;

    const int camera = actor.dice.Below(kCameras);
    if (allowed != Where::AnyThread && !m_slots[camera].seemsOpen) Open(actor, camera);
    (this->*action->run)(actor, camera);
    ++m_tally.calls;
}

void RoughHost::Feed(Actor& actor) {
    for (; m_playing; harness::PumpFor(kFramePause)) {
        actor.dice.OneIn(kFramesBetweenSteps) ? Step(actor, Where::WindowThread)
                                              : PushFrame(actor, actor.dice.Below(kCameras));
    }
}

void RoughHost::Meddle(Actor& actor) {
    for (; m_playing; harness::PumpFor(kMeddlerPause)) Step(actor, Where::WindowThread);
}

void RoughHost::CloseEverything(Actor& actor) {
    for (int camera = 0; camera < kCameras; ++camera) {
        for (int times = m_slots[camera].opensInRound.exchange(0); times > 0; --times) Close(actor, camera);
        while (AnyPane(actor.dice, camera)) RemovePane(actor, camera);
    }
    const Actor::Call call(actor, "messages");
    harness::PumpMessages();
}

// A menu or a modal dialog holds the window thread in a loop of its own. The round goes on inside it.
void CALLBACK RoughHost::OnModalTick(HWND, UINT, UINT_PTR, DWORD) {
    Actor& actor = g_host->m_watchdog[kWindowActor];
    if (!IsMenuOrDialogOpen()) return;

    constexpr int kDeepest = 3;
    if (actor.dice.OneIn(4) || actor.Depth() > kDeepest || !g_host->m_playing)
        return g_host->LeaveModalLoop(actor);
    ++g_host->m_tally.modalSteps;
    g_host->WorkDialog(actor, 0);
    g_host->Step(actor, Where::WindowThread);
}

void RoughHost::CallBackIn(int camera) {
    ++m_tally.callbacks;
    Actor* const actor = m_watchdog.OfThisThread();
    ASSERT_NE(actor, nullptr) << "A callback came on a thread of the library";
    constexpr int kDeepest = 2;
    if (!m_playing || actor->Depth() > kDeepest || !actor->dice.OneIn(8)) return;
    if (camera >= 0 && camera < kCameras && actor->dice.OneIn(12)) return Close(*actor, camera);
    Step(*actor, Where::AnyThread);
}

HMENU RoughHost::GetHostMenu(int nCam, int, HWND* pHostWnd) {
    const Actor* const actor = m_watchdog.OfThisThread();
    *pHostWnd = actor ? HomeOf(*actor).window.Handle() : nullptr;
    CallBackIn(nCam);
    return m_menu;
}

}  // namespace stress
