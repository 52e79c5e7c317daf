/*
 * Runs a table of demands through ChoosePanoramaSize, where an expected kCurrent, a size unlike
 * every other in the table, means that the current size is kept.
 */
#include "render/core/panorama_size.h"

#include <gtest/gtest.h>

namespace orbilens {
namespace {

TEST(ChoosePanoramaSize, FollowsTheWindowOfALargeSource) {
    constexpr Size kCurrent{1, 2};
    constexpr ViewMode k360 = ViewMode::Panorama360, k180 = ViewMode::Dual180;
    // Neighbouring cases sit on both sides of a step: a client width of 360 still gets 360 x 360,
    // while 361 gets 720 x 720. A source width of 1280 changes nothing, 1281 does.
    const struct {
        PanoramaDemand demand;
        Size expected;
    } kCases[] = {
        {{k360, 1280, 800}, kCurrent},
        {{ViewMode::Quad, 2048, 800}, kCurrent},
        {{k360, 1281, 360}, {360, 360}},
        {{k360, 2048, 361}, {720, 720}},
        {{k180, 2048, 1080}, {1440, 1080}},
        {{k360, 2048, 1800}, {1800, 1440}},
        {{.mode = k360, .sourceWidth = 2048, .clientWidth = 1800, .tracking = true}, {2160, 1440}},
        {{k360, 2048, 2160}, {2160, 1440}},
        {{k360, 2048, 2161}, {2880, 1440}},
        {{k180, 2048, 2400}, {2880, 2160}},
        {{.mode = k180, .sourceWidth = 2048, .clientWidth = 2400, .rgbInput = true}, {2880, 1440}},
        {{.mode = k180, .sourceWidth = 2048, .clientWidth = 300, .playbackHost = true}, {2880, 2160}},
    };
    for (const auto& [demand, expected] : kCases) {
        EXPECT_EQ(ChoosePanoramaSize(kCurrent, demand), expected) << "client width " << demand.clientWidth;
    }
}

}  // namespace
}  // namespace orbilens
