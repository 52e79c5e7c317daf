/*
 * Reads and writes small INI files through IniSection. One test plants raw text and checks how
 * values are parsed; the other writes through the class and compares the file's exact bytes. A
 * value that was set is in the file by the next read.
 */
#include "support/ini_file.h"

#include <climits>

#include <gtest/gtest.h>

#include "unit/temp_file.h"

namespace orbilens {
namespace {

TEST(IniSection, ReadsTheNumberThatAValueBeginsWith) {
    constexpr int kFallback = 77;
    // A value out of range is clamped: 4294967297 is 2^32 + 1 and gives INT_MAX, not 1. A leading
    // 0 does not mean octal. Text without a number gives 0, while an empty value gives the
    // fallback.
    const std::pair<std::string, int> cases[] = {{"-15", -15},
                                                 {" 010 ", 10},
                                                 {"12.500000", 12},
                                                 {"-0.9", 0},
                                                 {"0x1F", 31},
                                                 {"abc", 0},
                                                 {"", kFallback},
                                                 {"4294967297", INT_MAX},
                                                 {"-99999999999999999999999", INT_MIN}};
    const test::TempFile file(L"numbers.ini");
    std::string text = "[Cam]\r\n";
    for (size_t i = 0; i < std::size(cases); ++i) text += std::to_string(i) + "=" + cases[i].first + "\r\n";
    file.Write(text);

    const IniSection section(file.Path(), "Cam");
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(section.GetInt(std::to_string(i), kFallback), cases[i].second) << cases[i].first;
    }
    EXPECT_EQ(section.GetInt("missing", kFallback), kFallback);
    EXPECT_EQ(IniSection(file.Path(), "Other").GetString("0", "none"), "none");
}

TEST(IniSection, WritesAnAnsiFileWhateverItsPath) {
    const test::TempFile file(L"caf\u00E9.ini");
    const IniSection section(file.Path(), "Global Pars");
    section.SetInt("Y", -3);
    // The literal is split because the hex escape would otherwise take in the following e.
    section.SetString("Name",
                      "Entr\xE9"
                      "e");
    section.SetString("Empty", {});
    EXPECT_EQ(file.Read(),
              "[Global Pars]\r\nY=-3\r\nName=Entr\xE9"
              "e\r\nEmpty=\r\n");
    EXPECT_EQ(section.GetString("Name"),
              "Entr\xE9"
              "e");

    // Lengths around 255 catch a read that is cut at a fixed buffer.
    for (const size_t length : {254, 255, 256, 5000}) {
        section.SetString("Long", std::string(length, 'x'));
        EXPECT_EQ(section.GetString("Long").size(), length);
    }
}

}  // namespace
}  // namespace orbilens
