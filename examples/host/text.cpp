/*
 * Converts between UTF-8 and UTF-16 in a buffer of the largest size needed, then cuts it to the
 * length written; also prints lines.
 */
#include "text.h"

#include <windows.h>

#include <cstdio>

namespace host {

std::wstring Widen(std::string_view text) {
    const int length = static_cast<int>(text.size());
    // UTF-16 never needs more units than UTF-8 has bytes.
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), length));
    return wide;
}

std::string Narrow(std::wstring_view text) {
    // A surrogate pair takes four bytes for its two units, so three per unit is enough.
    constexpr int kMostBytesPerUnit = 3;
    const int length = static_cast<int>(text.size());
    std::string narrow(text.size() * kMostBytesPerUnit, '\0');
    narrow.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(),
                                      length * kMostBytesPerUnit, nullptr, nullptr));
    return narrow;
}

void PrintLine(const std::string& line) {
    // One call writes text and line break together, so lines from different threads do not mix.
    std::fputs((line + '\n').c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace host
