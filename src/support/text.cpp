#include "support/text.h"

#include <windows.h>

#include <algorithm>

namespace orbilens {

std::wstring Widen(std::string_view text) {
    const auto convert = [&](wchar_t* out, int room) {
        return MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out, room);
    };
    const int length = convert(nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    convert(wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view text) {
    const auto convert = [&](char* out, int room) {
        return WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out, room, nullptr,
                                   nullptr);
    };
    const int length = convert(nullptr, 0);
    std::string narrow(static_cast<size_t>(length), '\0');
    convert(narrow.data(), length);
    return narrow;
}

std::string FromField(const char* field, size_t size) {
    return field ? std::string(field, std::find(field, field + size, '\0')) : std::string();
}

void ToField(std::string_view text, char* field, size_t size) {
    if (size == 0) return;
    std::fill(field + text.copy(field, size - 1), field + size, '\0');
}

}  // namespace orbilens
