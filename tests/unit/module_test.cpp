/*
 * Checks the module's folder globals and system queries, and that the settings folder is created
 * on request.
 */
#include "support/module.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace orbilens {
namespace {

// Copied while globals are being built, so it would be empty if g_strWinDir were made later.
const std::wstring g_seenByAGlobal = g_strWinDir;

TEST(Module, KnowsItsFoldersBeforeOtherGlobalsAreMade) {
    EXPECT_TRUE(std::filesystem::exists(g_strModulePath + L"Orbilens.xml"));
    EXPECT_TRUE(std::filesystem::exists(g_seenByAGlobal + L"system32"));
    EXPECT_EQ(GetModuleDirectory(nullptr), g_strModulePath);
    EXPECT_TRUE(std::filesystem::exists(GetModuleDirectory(GetModuleHandleW(L"user32")) + L"user32.dll"));
    EXPECT_GT(g_nOSVersion, kLastLegacyOSVersion);

    BOOL emulated = FALSE;
    IsWow64Process(GetCurrentProcess(), &emulated);
    // A 32-bit process recognises 64-bit Windows by running under WOW64.
    EXPECT_EQ(Is64BitWindows(), sizeof(void*) == 8 || emulated);
}

TEST(Module, MakesTheSettingsFolderAgainAfterItWasDeleted) {
    const std::wstring folder = AppDataFolder();
    EXPECT_EQ(folder, L"C:\\ProgramData\\Zantrovel\\");
    // RemoveDirectoryW takes only an empty folder, so leftover files fail the test here.
    ASSERT_TRUE(RemoveDirectoryW(folder.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(AppDataFolder()));
}

}  // namespace
}  // namespace orbilens
