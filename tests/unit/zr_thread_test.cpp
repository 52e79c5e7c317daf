#include "support/zr_thread.h"

#include <objbase.h>

#include <thread>

#include <gtest/gtest.h>

#include "dll/harness/usage.h"
#include "support/ini_file.h"
#include "support/module.h"
#include "support/named_event.h"

namespace orbilens {
namespace {

constexpr DWORD kGiveUpMs = 30'000;

bool IsSet(HANDLE event, DWORD waitMs = 0) {
    return WaitForSingleObject(event, waitMs) == WAIT_OBJECT_0;
}

// A worker that only waits to be stopped.
struct Idler : ZR_Thread {
    bool Begin(int events, bool timer = false) { return Start(&Routine, this, events, timer); }

    static DWORD WINAPI Routine(void* parameter) {
        auto& self = *static_cast<Idler*>(parameter);
        if (IsSet(self.StopEvent(), INFINITE)) ++self.stopped;
        return 0;
    }

    std::atomic<int> stopped = 0;
};

TEST(ZR_Thread, RunsOneThreadAtATimeAndStartsAgainAfterItsEnd) {
    Idler idler;
    const int handles = harness::Usage::Now().kernelHandles;
    ASSERT_TRUE(idler.Begin(7, true));
    const HANDLE first = idler.Event(0);
    idler.SetEvents(ZR_Thread::kAllEvents);

    ASSERT_TRUE(idler.Begin(5));
    EXPECT_EQ(WaitForSingleObject(idler.Event(6), 0), WAIT_TIMEOUT) << "all seven stay, and are reset";
    ASSERT_TRUE(idler.Begin(9));
    EXPECT_EQ(idler.Event(0), first);
    EXPECT_TRUE(idler.Event(8));
    idler.Stop(true, false);
    EXPECT_EQ(idler.stopped, 1);

    ASSERT_TRUE(idler.Begin(1));
    EXPECT_FALSE(IsSet(idler.StopEvent()));
    EXPECT_GT(harness::Usage::Now().kernelHandles, handles);
    idler.Stop(false, true);
    EXPECT_EQ(idler.stopped, 2);
    EXPECT_EQ(harness::Usage::Now().kernelHandles, handles);
}

TEST(ZR_Thread, SetsAndResetsEventsByIndex) {
    Idler idler;
    EXPECT_EQ(idler.SetEvents(-1), -1);
    ASSERT_TRUE(idler.Begin(3));
    const auto state = [&] {
        return IsSet(idler.Event(0)) * 100 + IsSet(idler.Event(1)) * 10 + IsSet(idler.Event(2));
    };

    EXPECT_EQ(idler.SetEvents(3), 3);
    EXPECT_EQ(idler.SetEvents(2), TRUE);
    EXPECT_EQ(state(), 1);
    idler.SetEvents(-5);
    idler.ResetEvents(1);
    EXPECT_EQ(state(), 101);
    idler.ResetEvents(-1);
    EXPECT_EQ(state(), 0);
    idler.Close();
}

TEST(ZR_Thread, TimerFiresOnceAndLongIntervalsDoNotWrap) {
    Idler idler;
    EXPECT_FALSE(idler.SetTimerMs(1));
    ASSERT_TRUE(idler.Begin(0, true));
    ASSERT_TRUE(idler.SetTimerMs(1));
    EXPECT_TRUE(IsSet(idler.Timer(), kGiveUpMs));
    EXPECT_FALSE(IsSet(idler.Timer(), 20));
    ASSERT_TRUE(idler.SetTimerMs(300'000));
    EXPECT_FALSE(IsSet(idler.Timer(), 20));
    idler.Close();
}

TEST(ZR_Thread, SignallingWaitsForNoMutexAndSurvivesClosing) {
    Idler idler;
    ASSERT_TRUE(idler.Lock());
    std::thread([&] { idler.SetEvents(-1); }).join();
    ASSERT_TRUE(idler.Unlock());

    std::atomic<bool> done = false;
    std::thread signaller([&] {
        for (; !done; Sleep(1)) EXPECT_NE(idler.SetEvents(-1), FALSE) << "it met a closed handle";
    });
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(idler.Begin(5, true));
        std::thread rival([&] { idler.Close(); });
        idler.Stop(true, true);
        rival.join();
    }
    done = true;
    signaller.join();
    EXPECT_EQ(idler.stopped, 200);
}

TEST(ZR_Thread, AWorkerThatStopsItselfKeepsItsHandles) {
    ZR_Thread thread;
    const auto routine = [](void* parameter) WINAPI -> DWORD {
        auto& self = *static_cast<ZR_Thread*>(parameter);
        self.Stop(true, true);
        self.SetEvents(0);
        return 0;
    };
    ASSERT_TRUE(thread.Start(routine, &thread, 1, false));
    EXPECT_TRUE(IsSet(thread.Event(0), kGiveUpMs));
    EXPECT_TRUE(IsSet(thread.StopEvent()));
}

TEST(ZR_Thread, RunsWithComAndTheStackThatTheDebugFileAllows) {
    struct Probe : ZR_Thread {
        size_t StackKB() {
            const auto routine = [](void* self) WINAPI { return static_cast<Probe*>(self)->ThreadMain(); };
            LoadStackSize("Probe", 12'000);
            Start(routine, this, 0, false);
            Close();
            return stackBytes / 1024;
        }
        void Run() override {
            EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
            MEMORY_BASIC_INFORMATION stack{};
            VirtualQuery(&stack, &stack, sizeof stack);
            stackBytes = static_cast<char*>(stack.BaseAddress) - static_cast<char*>(stack.AllocationBase);
        }
        size_t stackBytes = 0;
    } probe;
    const std::wstring file = g_strWinDir + L"ZanDebug61.ini";
    const IniSection switches(file, "Stack");

    EXPECT_NEAR(probe.StackKB(), 12'000, 200);
    EXPECT_EQ(switches.GetString("Probe"), "1");
    switches.SetInt("Probe", 0);
    EXPECT_LT(probe.StackKB(), 10'000u);
    DeleteFileW(file.c_str());
}

TEST(ZR_Mutex, TimesOutAndRecoversFromAnOwnerThatEnded) {
    ZR_Mutex mutex;
    EXPECT_FALSE(mutex.Unlock());
    std::thread([&] { EXPECT_TRUE(mutex.Lock() && mutex.Lock()); }).join();

    ASSERT_TRUE(mutex.Lock(kGiveUpMs));
    std::thread([&] { EXPECT_FALSE(mutex.Lock(1) || mutex.Unlock()); }).join();
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_FALSE(mutex.Unlock());
}

TEST(NamedEvent, IsSharedByNameAndKeepsItsState) {
    const UniqueHandle first = OpenOrCreateEvent("Orbilens test event", true);
    EXPECT_FALSE(IsSet(first.get()));
    SetEvent(first.get());
    const UniqueHandle second = OpenOrCreateEvent("Orbilens test event", false);
    EXPECT_TRUE(IsSet(second.get()) && IsSet(second.get()));

    const UniqueHandle unnamed = OpenOrCreateEvent("", false);
    SetEvent(unnamed.get());
    EXPECT_FALSE(IsSet(OpenOrCreateEvent("", false).get()));
    EXPECT_TRUE(IsSet(unnamed.get()));
    EXPECT_FALSE(IsSet(unnamed.get()));
}

}  // namespace
}  // namespace orbilens
