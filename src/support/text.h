#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orbilens {

// Between the ANSI code page, which hosts and settings files use, and UTF-16.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

// The text in a fixed field of `size` characters, which need not be terminated.
std::string FromField(const char* field, size_t size);

// Fills a fixed field: as much of `text` as leaves room for a terminator, then zeros.
void ToField(std::string_view text, char* field, size_t size);

template <size_t kSize>
std::string FromField(const char (&field)[kSize]) {
    return FromField(field, kSize);
}

template <size_t kSize>
void ToField(std::string_view text, char (&field)[kSize]) {
    ToField(text, field, kSize);
}

}  // namespace orbilens
