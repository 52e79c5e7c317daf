// What this process holds, for finding leaks.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace harness {

struct Usage {
    static Usage Now();

    int kernelHandles = 0;
    int threads = 0;
    int gdiObjects = 0;
    int userObjects = 0;  // windows, menus, icons and cursors
    int addressSpaceMb = 0;
    int privateMb = 0;  // committed and not shared with anyone
    // The kernel handles by the type of their object, such as "Event", and the GDI objects by theirs.
    std::map<std::string, int> handleTypes;
    std::map<std::string, int> gdiTypes;
};
std::ostream& operator<<(std::ostream& out, const Usage& usage);

// For EXPECT_TRUE: runs the cycle twice, so that the system's caches fill, and then `times` times, after
// which no count may have grown, nor the address space by more than the heaps' slack. If something has,
// that is done again, up to `attempts` times in all.
testing::AssertionResult LeaksNothing(int times, const std::function<void()>& cycle, int slackMb = 16,
                                      int attempts = 2);

// A heap of Wine's grows by a segment of 16 MB at a time, which it reserves whole; a segment that still holds
// a block stays.
constexpr int kHeapSegmentMb = 16;

// What the quiet lives of component objects leave after their release: the most of each count, and how far
// the counts vary from one life to the next.
struct QuietUsage {
    explicit QuietUsage(const std::vector<Usage>& lives);

    Usage most;
    int gdiSpread = 0;
    int privateSpreadMb = 0;
    int addressSpaceSpreadMb = 0;
};

// What another life may leave beyond the most of the quiet ones and their variation.
struct Leeway {
    bool countGdiObjects = true;
    int gdiObjects = 0;
    int privateMb = 0;
    int addressSpaceMb = 0;
};

// For EXPECT_TRUE, after an object has been released: that no more is left than quiet lives leave.
testing::AssertionResult LeftAsQuietLives(const QuietUsage& quiet, const Leeway& leeway);

}  // namespace harness
