#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include <orbilens/orbilens.h>

#include "dll/harness/host_window.h"
#include "dll/harness/settings.h"
#include "dll/stress/footage.h"
#include "dll/stress/watchdog.h"

namespace stress {

// How often the library did real work. A run in which it refused everything would prove nothing.
struct Tally {
    std::atomic<int> calls = 0;
    std::atomic<int> frames = 0;
    std::atomic<int> pictures = 0;
    std::atomic<int> panes = 0;
    std::atomic<int> callbacks = 0;
    std::atomic<int> modalSteps = 0;
};

// A host that does all that the interface allows, in any order and from several threads at once, each of
// them with windows of its own. Its pointers are always good; what they point to is not. There is one at
// a time.
class RoughHost final : public CFishEyeCallBack {
public:
    RoughHost(IFishEye& fisheye, Watchdog& watchdog, unsigned seed);
    RoughHost(const RoughHost&) = delete;
    ~RoughHost();

    // Opens all cameras, takes that many steps on the window thread while the other threads do their part,
    // and closes all that is open by then.
    void PlayRound(int steps);

    // Opens every camera of the usual kinds on this thread, gives each some frames and closes it again.
    void PlayQuietly();

    const Tally& Done() const { return m_tally; }

    // The system destroys the windows of a thread that ends without messages, so a dialog's font is lost.
    int DialogsLeftToSystem() const { return m_dialogsLeftToSystem; }

private:
    static constexpr int kCameras = 16;

    // A thread's top-level window, and in it a cell for each camera that the thread has opened there. Only
    // that thread touches them; when it ends without destroying them, the system does.
    struct Home {
        Home();
        HWND Cell(int camera);

        harness::HostWindow window;
        std::array<std::optional<harness::HostWindow>, kCameras> cells;
    };

    struct Slot {
        std::atomic<HWND> window = nullptr;  // may be long gone
        std::atomic<bool> seemsOpen = false;
        std::atomic<int> opensInRound = 0;
        std::atomic<int> format = FE_FMT_YUV;
        std::atomic<bool> onMainStream = true;
        // Held exclusively while a snapshot's pixels are read, and shared by calls that would free them.
        SRWLOCK pixelsInUse = SRWLOCK_INIT;
    };

    struct Pane {
        int camera;
        int group;
        HWND window;
    };

    enum class Where { AnyThread, WindowThread, OutsideModalLoops };
    struct Action {
        void (RoughHost::*run)(Actor&, int camera);
        Where where;
        int weight;
    };

    // rough_host.cpp: the threads and the callbacks.
    void Step(Actor& actor, Where allowed);
    void PlayAlongside(int actor, unsigned seed, bool outlivesCameras);
    void Feed(Actor& actor);
    void Meddle(Actor& actor);
    Home& HomeOf(const Actor& actor) const;
    void CloseEverything(Actor& actor);
    void ExpectNothingLeft() const;
    static void CALLBACK OnModalTick(HWND, UINT, UINT_PTR, DWORD);
    void CallBackIn(int camera);
    void OnMenuCommand(int nCam, UINT) override { CallBackIn(nCam); }
    void OnFishEyeEvent(int nCam, int, int, void*) override { CallBackIn(nCam); }
    void OnViewModeChanged(int nCam, int) override { CallBackIn(nCam); }
    HMENU GetHostMenu(int nCam, int, HWND* pHostWnd) override;

    // host_actions.cpp: the operations of the interface.
    void Open(Actor& actor, int camera);
    void Reopen(Actor& actor, int camera);
    void Close(Actor& actor, int camera);
    void DestroyCell(Actor& actor, int camera);
    void Move(Actor& actor, int camera);
    void PushFrame(Actor& actor, int camera);
    void PushBadFrame(Actor& actor, int camera);
    void ChangeStream(Actor& actor, int camera);
    void SwitchMode(Actor& actor, int camera);
    void SetSwitches(Actor& actor, int camera);
    void TakeSnapshot(Actor& actor, int camera);
    void AddPane(Actor& actor, int camera);
    void RemovePane(Actor& actor, int camera);
    void ShowSettings(Actor& actor, int camera);
    void ShowFieldOfView(Actor& actor, int camera);
    void SetNames(Actor& actor, int camera, const std::string& identifier);
    void SetInfo(Actor& actor, int camera, int command, int value, void* parameter);
    HWND AnyPane(Dice& dice, int camera);

    // wild_commands.cpp
    void SendWildCommand(Actor& actor, int camera);

    // user_actions.cpp: what reaches the library's windows.
    void UseMouse(Actor& actor, int camera);
    void ResizePane(Actor& actor, int camera);
    void SendWindowCommand(Actor& actor, int camera);
    void SendOwnMessage(Actor& actor, int camera);
    void OpenMenuOrDialog(Actor& actor, int camera);
    void OpenTourDialog(Actor& actor, int camera);
    void WorkDialog(Actor& actor, int camera);
    void LeaveModalLoop(Actor& actor);

    IFishEye& m_fisheye;
    Watchdog& m_watchdog;
    Dice m_seeds;
    const Footage m_footage;
    const harness::HostNames m_names;
    // Each actor's, for as long as its thread lives. The first is this thread's, and lives as long as the
    // host.
    std::array<std::unique_ptr<Home>, Watchdog::kActors> m_homes;
    const HMENU m_menu;
    std::array<Slot, kCameras> m_slots;
    harness::Mutex m_panesMutex;
    std::vector<Pane> m_panes;
    std::atomic<bool> m_playing = false;
    std::atomic<bool> m_roundOver = false;
    std::atomic<int> m_threadsStepping = 0;  // the other threads that may still be in a step of the round
    std::atomic<int> m_dialogsLeftToSystem = 0;
    Tally m_tally;
};

}  // namespace stress
