#include <algorithm>
#include <climits>
#include <cstdlib>

#include <gtest/gtest.h>

#include "viewer/tracking/steering.h"
#include "viewer/tracking/target_geometry.h"
#include "viewer/tracking/track_results.h"

namespace orbilens {
namespace {

constexpr int kWidth = 800;

Steering LockedOn(Point target) {
    Steering steering;
    for (int i = 0; i < 7; ++i) Steer(steering, {.target = target});
    return steering;
}

TEST(Steering, JumpsSevenTimesAndThenFollowsInSteps) {
    Steering steering;
    for (int i = 1; i <= 7; ++i) {
        const Point target{10 * i, 400 + i};
        EXPECT_EQ(Steer(steering, {.target = target}).aim, target);
    }
    // The reference is the last lock phase's 60. Within 36 of it only the row follows.
    EXPECT_EQ(Steer(steering, {.target = {96, 500}}).aim, (Point{70, 411}));
    EXPECT_EQ(Steer(steering, {.target = {96, 500}, .zoom = 500}).aim, (Point{70, 427}));
    EXPECT_FALSE(Steer(steering, {.target = {96, 453}}).aim);

    const SteeringStep step = Steer(steering, {.target = {97, 500}});
    EXPECT_EQ(step.aim, (Point{76, 427}));
    EXPECT_TRUE(step.redraw);
    EXPECT_EQ(Steer(steering, {.target = {300, 500}}).aim, (Point{88, 427}));
    EXPECT_FALSE(Steer(steering, {.target = {300, 500}, .fps = 0}).aim);

    steering.LockOnAgain();
    EXPECT_EQ(Steer(steering, {.target = {700, 550}}).aim, (Point{700, 550}));
}

TEST(Steering, StaysWithATargetThatGoesRoundAndRound) {
    for (const double speed : {0.2, 0.7, 2.2, -2.2, 5.0}) {
        for (const int fps : {5, 30}) {
            Steering steering = LockedOn({400, 500});
            int worst = 0;
            for (int frame = 0; frame < 2000; ++frame) {
                const int x = (20 * kWidth + 400 + Truncate(speed * frame)) % kWidth;
                Steer(steering, {.target = {x, 500}, .zoom = 25, .fps = fps, .ringWidth = kWidth});
                const int apart = std::abs(x - steering.m_ptTrackAim.x) % kWidth;
                worst = std::max(worst, std::min(apart, kWidth - apart));
            }
            // The dead zone is 36 pixels. At a low rate a turn is over before its steps grow.
            EXPECT_LE(worst, (fps < 10 ? 3 : 2) * 36) << speed << " pixels a frame at " << fps << " fps";
        }
    }
}

TEST(TargetInStrip, ClipsThePluginsRectangleOrRefusesIt) {
    constexpr Size kStrip{720, 550};
    const std::pair<Rect, Rect> clipped[] = {{{10, 0, 30, 40}, {10, 0, 30, 40}},
                                             {{-20, -5, 30, 40}, {0, 0, 30, 40}},
                                             {{700, 500, 900, 600}, {700, 500, 720, 550}}};
    for (const auto& [reported, box] : clipped) {
        const auto target = TargetInStrip(reported, kStrip);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->box, box);
    }
    const Rect refused[] = {{0, 10, 30, 40},  {-30, 10, 0, 40},   {10, 10, 10, 40},
                            {10, 10, 30, 10}, {1, 10, 721, 40},   {10, 0, 30, 550},
                            {800, 1, 900, 9}, {10, -90, 30, -10}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}};
    for (const Rect& reported : refused) EXPECT_FALSE(TargetInStrip(reported, kStrip)) << reported.left;
}

TEST(TrackResults, KeepsGoodReportsWhileOpen) {
    const auto report = [](int unit, int count, LONG left) {
        const trevisant::Report record{unit, count, {{left, 2, 30, 40}}};
        TrackingOnTargets(&record);
    };
    constexpr int kLast = kTrackUnitCount - 1;
    OpenTrackResults();
    report(kLast, INT_MAX, 1);
    for (const int unit : {-1, kTrackUnitCount, INT_MAX}) report(unit, trevisant::kOffSchedule, 2);
    report(kLast, -2, 3);
    TrackingOnTargets(nullptr);
    EXPECT_EQ(ReportedTarget(kLast), (Rect{1, 2, 30, 40}));
    EXPECT_TRUE(IsPluginOnSchedule());

    report(kLast, trevisant::kOffSchedule, 4);
    report(kLast, trevisant::kOffSchedule, 5);
    EXPECT_EQ(ReportedTarget(kLast).left, 4);
    EXPECT_FALSE(IsPluginOnSchedule());
    report(kLast, 0, 6);
    EXPECT_EQ(ReportedTarget(kLast), Rect{});

    CloseTrackResults();
    report(kLast, 1, 7);
    EXPECT_EQ(ReportedTarget(kLast), Rect{});
}

}  // namespace
}  // namespace orbilens
