// What this process holds, for finding leaks.
#pragma once

#include <functional>
#include <map>
#include <string>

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

}  // namespace harness
