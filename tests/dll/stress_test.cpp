// Sixteen cameras under a host that does everything at once; `scripts/test --help` tells how to run it for
// longer. The seed fixes each thread's dice, but not how the threads interleave.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <vector>

#include "dll/harness/harness.h"
#include "dll/stress/rough_host.h"

namespace harness {
namespace {

constexpr int kStepsInRound = kEmulated ? 15 : 50;
// In the warm-up life, which fills the system's caches, and in the life that is measured.
constexpr int kRounds = 2;
constexpr int kQuietLives = 3;

// Chance may have a round read no picture: up to so many more are played until one has. Emulated rounds are
// short, and every node request drops the next frames of all cameras, so a picture can take many of them.
constexpr int kMoreRounds = kEmulated ? 40 : 10;

unsigned FromEnvironment(const char* name, unsigned otherwise) {
    const char* const text = std::getenv(name);
    return text ? std::strtoul(text, nullptr, 10) : otherwise;
}

BOOL CALLBACK LoadShared(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR type) {
    LoadImageW(module, name, static_cast<UINT>(type), 0, 0, LR_SHARED | LR_DEFAULTSIZE);
    return TRUE;
}

// The system keeps these too, and chance might take long to come upon each.
void LoadCursorsAndIcons(HMODULE module) {
    EnumResourceNamesW(module, RT_GROUP_CURSOR, LoadShared, IMAGE_CURSOR);
    EnumResourceNamesW(module, RT_GROUP_ICON, LoadShared, IMAGE_ICON);
}

void ExpectNoComplaints(const Traces& traces) {
    for (const char* complaint : {"Zorim_LockOrder", "Zorim_Exception"}) {
        const std::vector<std::string> lines = traces.Containing(complaint);
        EXPECT_TRUE(lines.empty()) << lines.size() << " such traces, the first: " << lines.front();
    }
}

// What the system keeps after a rough life varies from one to the next, however many quiet ones follow: up
// to a dozen bitmaps, brushes, regions and fonts of what it has drawn, and up to 10 MB in the heaps were
// seen. A leaked viewer shows in its kernel handles anyway, and a leaked camera's frames are 7 MB or more.
constexpr int kGdiCacheSlack = 16;
constexpr int kHeapSlackMb = 16;
// The quiet lives of a run all left the same address space. After the rough one, the heaps kept up to two
// more segments in 64-bit runs and one in 32-bit ones, in which a few blocks were still in use (seeds 1 to
// 12 and 1 to 5). One more is allowed.
constexpr int kAddressSpaceSlackMb = ((kEmulated ? 1 : 2) + 1) * kHeapSegmentMb;

// Not a DllTest: a Close from another thread that finds the window thread busy keeps the library loaded.
TEST(Stress, NothingCrashesHangsOrLeaks) {
    const unsigned seed = FromEnvironment("ORBILENS_STRESS_SEED", 1);
    const int steps = static_cast<int>(FromEnvironment("ORBILENS_STRESS_STEPS", kStepsInRound));
    SCOPED_TRACE("ORBILENS_STRESS_SEED=" + std::to_string(seed));

    EmptySettingsFolder();
    const Installation installation;
    if (const char* const folder = std::getenv("ORBILENS_STRESS_DLLS")) {
        for (const auto& file : std::filesystem::directory_iterator(BinFolder() / folder))
            installation.Replace(file.path().filename(), file.path());
    }
    stress::Watchdog watchdog(seed);
    const Library library(installation.Folder());
    InitCommonControls();
    for (const wchar_t* module : {L"Orbilens", L"user32", L"comctl32"})
        LoadCursorsAndIcons(GetModuleHandleW(module));

    const int hostThreads = Usage::Now().threads;
    // One component object from IFishEye_Create to IFishEye_Release. Returns how many of the library's
    // dialogs the system destroyed with their threads meanwhile.
    const auto live = [&](const std::function<void(stress::RoughHost&)>& life) {
        IFishEye* const fisheye = library.Create();
        if (!fisheye) {
            ADD_FAILURE() << "No object";
            return 0;
        }
        int dialogsLost = 0;
        {
            stress::RoughHost host(*fisheye, watchdog, seed);
            life(host);
            dialogsLost = host.DialogsLeftToSystem();
        }
        const stress::Actor::Call call(watchdog[0], "IFishEye_Release");
        EXPECT_TRUE(library.Release(fisheye));
        // The system's own threads, such as those of Direct3D, take a moment to end.
        EXPECT_TRUE(WaitUntil([&] { return Usage::Now().threads <= hostThreads; })) << "A thread stays";
        return dialogsLost;
    };
    int round = 0;
    const auto playRound = [&](stress::RoughHost& host) {
        // A round's own, or the lines would pile up like a leak.
        const Traces traces;
        host.PlayRound(steps);
        ExpectNoComplaints(traces);
        std::cout << "Round " << ++round << ": " << Usage::Now() << std::endl;
    };

    // The first life is the warm-up: no two are alike, and each may be the first to need some brush,
    // bitmap or key that the system then keeps.
    live([&](stress::RoughHost& host) {
        for (int played = 0; played < kRounds; ++played) playRound(host);

        const stress::Tally& done = host.Done();
        for (int more = kMoreRounds; more > 0 && done.pictures == 0; --more) playRound(host);
        std::printf("%d steps (%d under a menu or dialog), %d frames, %d pictures, %d panes, %d callbacks\n",
                    done.calls.load(), done.modalSteps.load(), done.frames.load(), done.pictures.load(),
                    done.panes.load(), done.callbacks.load());
        EXPECT_GT(done.pictures, 0);
        EXPECT_GT(done.callbacks, 0);
    });

    std::vector<Usage> quietLives;
    for (int life = 0; life < kQuietLives; ++life) {
        live([](stress::RoughHost& host) { host.PlayQuietly(); });
        quietLives.push_back(Usage::Now());
        std::cout << "Quiet life: " << quietLives.back() << std::endl;
    }
    const int dialogsLost = live([&](stress::RoughHost& host) {
        for (int played = 0; played < kRounds; ++played) playRound(host);
    });
    std::cout << "Released: " << Usage::Now() << std::endl;
    // A dialog that the system destroyed with its thread keeps its font.
    EXPECT_TRUE(LeftAsQuietLives(QuietUsage(quietLives), {.gdiObjects = kGdiCacheSlack + dialogsLost,
                                                          .privateMb = kHeapSlackMb,
                                                          .addressSpaceMb = kAddressSpaceSlackMb}))
        << dialogsLost << " dialogs destroyed by the system";
}

}  // namespace
}  // namespace harness
