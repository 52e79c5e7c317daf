#include "support/text.h"

#include <gtest/gtest.h>

namespace orbilens {
namespace {

TEST(Text, ConvertsExactlyTheViewedCharacters) {
    EXPECT_EQ(Widen(std::string_view("caf\xE9 noir", 4)), L"caf\u00E9");
    EXPECT_EQ(Narrow(std::wstring_view(L"caf\u00E9 noir", 4)), "caf\xE9");
    EXPECT_EQ(Widen({}), L"");
    EXPECT_EQ(Narrow({}), "");
}

TEST(Text, StaysInsideAFixedField) {
    struct {
        char field[4] = {'a', 'b', 'c', 'd'};
        char next[2] = "!";
    } record;
    const auto bytes = [&] { return std::string(reinterpret_cast<const char*>(&record), 5); };
    using namespace std::string_literals;

    EXPECT_EQ(FromField(record.field), "abcd");
    ToField("too long", record.field);
    EXPECT_EQ(bytes(), "too\0!"s);
    ToField("x", record.field);
    EXPECT_EQ(bytes(), "x\0\0\0!"s);
    EXPECT_EQ(FromField(record.field), "x");
}

}  // namespace
}  // namespace orbilens
