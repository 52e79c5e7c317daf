#pragma once

#include <gtest/gtest.h>

// The 32-bit tests may run under an emulator, where every picture of the graphics path takes seconds. A test
// that shows nothing particular to that build leaves such work to the 64-bit one.
#define SKIP_IN_32_BIT_IF(condition) \
    if (sizeof(void*) == 4 && (condition)) GTEST_SKIP() << "Left to the 64-bit build"
#define SKIP_IN_32_BIT() SKIP_IN_32_BIT_IF(true)
