#include "support/ini_file.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "support/text.h"

namespace orbilens {

IniSection::IniSection(std::wstring path, std::string_view section)
    : m_strPath(std::move(path)), m_strSection(Widen(section)) {}

std::string IniSection::Name() const {
    return Narrow(m_strSection);
}

int IniSection::GetInt(std::string_view key, int fallback) const {
    // GetPrivateProfileInt would let a number that is too large wrap around.
    const std::string value = GetString(key);
    if (value.empty()) return fallback;
    const int base = value.starts_with("0x") ? 16 : 10;
    return static_cast<int>(
        std::clamp<long long>(std::strtoll(value.c_str(), nullptr, base), INT_MIN, INT_MAX));
}

std::string IniSection::GetString(std::string_view key, std::string_view fallback) const {
    const std::wstring wideKey = Widen(key);
    const std::wstring wideFallback = Widen(fallback);
    for (DWORD room = 256;; room *= 4) {
        std::wstring value(room, L'\0');
        value.resize(GetPrivateProfileStringW(m_strSection.c_str(), wideKey.c_str(), wideFallback.c_str(),
                                              value.data(), room, m_strPath.c_str()));
        if (value.size() < room - 1) return Narrow(value);
    }
}

void IniSection::SetInt(std::string_view key, int value) const {
    SetString(key, std::to_string(value));
}

void IniSection::SetString(std::string_view key, std::string_view value) const {
    WritePrivateProfileStringW(m_strSection.c_str(), Widen(key).c_str(), Widen(value).c_str(),
                               m_strPath.c_str());
}

}  // namespace orbilens
