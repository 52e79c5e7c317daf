// The main function of every test program.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

// Under Wine, the server ends what is left of a process soon after the process has said that it ends. On a
// busy machine that can come before the process has left by itself, and then its exit code is lost. So a
// test program also writes it into the file that ORBILENS_EXIT_CODE_FILE names, if any.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (const char* path = std::getenv("ORBILENS_EXIT_CODE_FILE")) {
        if (FILE* file = std::fopen(path, "wb")) {
            std::fprintf(file, "%d\n", result);
            std::fclose(file);
        }
    }
    return result;
}
