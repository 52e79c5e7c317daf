/*
 * Tests locks that carry a rank, tasks put off until their thread holds no lock, and a value that
 * is read and edited as a whole. Cameras has to be taken before View; a breach is traced, and the
 * lock is taken all the same. Postponed tasks run in the order they were given.
 */
#include "support/lock.h"

#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "dll/harness/traces.h"

namespace orbilens {
namespace {

std::vector<std::string> Breach(LockRank taken, LockRank held) {
    return {"Zorim_LockOrder: rank " + std::to_string(static_cast<int>(taken)) + " taken inside rank " +
            std::to_string(static_cast<int>(held))};
}

TEST(Lock, TracesOnlyABreachOfTheOrder) {
    using Lines = std::vector<std::string>;
    CriticalSection cameras(LockRank::Cameras), view(LockRank::View), otherView(LockRank::View);
    const auto tracesOf = [](CriticalSection& first, CriticalSection& second, CriticalSection& third) {
        const harness::Traces traces;
        // Declared after `traces`, so that a breach is recorded; the empty string below then
        // matches any line.
        const Lock a(first), b(second), c(third);
        return traces.Containing("");
    };
    EXPECT_EQ(tracesOf(cameras, view, view), Lines{});
    EXPECT_EQ(tracesOf(cameras, view, cameras), Lines{}) << "a lock that is held may be taken again";
    EXPECT_EQ(tracesOf(view, view, cameras), Breach(LockRank::Cameras, LockRank::View));
    // Two locks of equal rank are a breach, since two threads could take them in opposite orders.
    EXPECT_EQ(tracesOf(cameras, view, otherView), Breach(LockRank::View, LockRank::View));
}

TEST(AfterLocks, WaitsForTheOutermostLockOfItsOwnThread) {
    CriticalSection outer(LockRank::Cameras), inner(LockRank::View);
    std::string order;
    {
        const Lock outerLock(outer);
        {
            const Lock innerLock(inner);
            AfterLocks([&] {
                // Another thread can take `outer` only if it is free by now; otherwise the join
                // would hang.
                std::thread([&] { const Lock free(outer); }).join();
                order += 'c';
                // Nothing is held at this point, so the task runs at once, ahead of the waiting e.
                AfterLocks([&] { order += 'd'; });
            });
            AfterLocks([] { throw std::runtime_error("ends this task only"); });
            AfterLocks([&] { order += 'e'; });
            std::thread([&] { AfterLocks([&] { order += 'a'; }); }).join();
        }
        order += 'b';
    }
    EXPECT_EQ(order, "abcde");
}

TEST(Guarded, NeverShowsHalfAnEdit) {
    constexpr int kEdits = 20'000;
    Guarded<std::pair<int, int>> pair;
    const auto work = [&] {
        for (int i = 0; i < kEdits; ++i) {
            const auto [first, second] = pair.Get();
            ASSERT_EQ(first, second);
            const auto edit = pair.Edit();
            ++edit->first;
            // Gives the other thread a chance in the middle of an edit, while the two numbers
            // differ.
            if (i % 100 == 0) SwitchToThread();
            ++edit->second;
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(pair.Get().second, 2 * kEdits);
}

}  // namespace
}  // namespace orbilens
