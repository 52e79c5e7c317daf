// Sixteen cameras under a host that does everything at once; `scripts/test --help` tells how to run it for
// longer. The seed fixes each thread's dice, but not how the threads interleave.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "dll/harness/harness.h"
#include "dll/stress/rough_host.h"

namespace harness {
namespace {

constexpr int kStepsInRound = kEmulated ? 15 : 50;
constexpr int kRounds = 2;  // after the warm-up

// The heaps and Direct3D keep some of what they have had. One camera's frames are more than 7 MB.
constexpr int kSlackMb = 48;

// No two rounds are alike, so any of them may be the first to need some brush or bitmap that the system
// keeps.
constexpr int kAttempts = 10;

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
    IFishEye* const fisheye = library.Create();
    ASSERT_NE(fisheye, nullptr);
    {
        stress::RoughHost host(*fisheye, watchdog, seed);
        int round = 0;
        const auto playRound = [&] {
            // A round's own, or the lines would pile up like a leak.
            const Traces traces;
            host.PlayRound(steps);
            ExpectNoComplaints(traces);
            std::cout << "Round " << ++round << ": " << Usage::Now() << std::endl;
        };
        EXPECT_TRUE(LeaksNothing(kRounds, playRound, kSlackMb, kAttempts));

        const stress::Tally& done = host.Done();
        for (int more = kAttempts; more > 0 && done.pictures == 0; --more) playRound();
        std::printf("%d steps (%d under a menu or dialog), %d frames, %d pictures, %d panes, %d callbacks\n",
                    done.calls.load(), done.modalSteps.load(), done.frames.load(), done.pictures.load(),
                    done.panes.load(), done.callbacks.load());
        EXPECT_GT(done.pictures, 0);
        EXPECT_GT(done.callbacks, 0);
    }
    const stress::Actor::Call call(watchdog[0], "IFishEye_Release");
    EXPECT_TRUE(library.Release(fisheye));
}

}  // namespace
}  // namespace harness
