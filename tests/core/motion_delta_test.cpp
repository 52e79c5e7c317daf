/*
 * Checks that two points become absolute distances and direction flags, with y counting as
 * positive when it falls from 20 to 5.
 */
#include "render/core/motion_delta.h"

#include <gtest/gtest.h>

namespace orbilens {
namespace {

TEST(MotionDelta, SplitsAnOffsetIntoDirectionsAndDistances) {
    MotionDelta delta;
    EXPECT_EQ(delta.Set({3, 20}, {10, 5}), (MotionDelta{.yPositive = true, .absDx = 7, .absDy = 15}));
    EXPECT_EQ(delta.Set({4, 4}, {4, 4}), MotionDelta{});
}

}  // namespace
}  // namespace orbilens
