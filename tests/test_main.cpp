// The main function of every test program.
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

// Under Wine, the server ends what is left of a process soon after the process has said that it ends. On a
// busy machine that can come before the process has left by itself, and then its exit code is lost. So a
// test program also writes it into the file that ORBILENS_EXIT_CODE_FILE names, if any.
//
// Only the program that was given the file may write it: a test program that a test starts would otherwise
// leave its own code there, and stand for its parent if that is killed. So none inherits the name.
int main(int argc, char** argv) {
    constexpr char kExitCodeFile[] = "ORBILENS_EXIT_CODE_FILE";
    const char* const named = std::getenv(kExitCodeFile);
    const std::string path = named ? named : "";
#ifdef _WIN32
    SetEnvironmentVariableA(kExitCodeFile, nullptr);
#endif
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (path.empty()) return result;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fprintf(file, "%d\n", result);
        std::fclose(file);
    }
    return result;
}
