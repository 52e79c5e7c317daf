#include "support/ini_file.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "support/text.h"

namespace orbilens {
namespace {

// Reads a list of terminated strings, however long. The system reports one that it had to cut by a length
// of two less than the room.
std::wstring ReadList(const auto& read) {
    for (DWORD room = 4096;; room *= 4) {
        std::wstring list(room, L'\0');
        list.resize(read(list.data(), room));
        if (list.size() < room - 2) return list;
    }
}

}  // namespace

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

void IniSection::ReplaceWith(const IniSection& source) const {
    const std::wstring lines = ReadList([&](wchar_t* list, DWORD room) {
        return GetPrivateProfileSectionW(source.m_strSection.c_str(), list, room, source.m_strPath.c_str());
    });
    WritePrivateProfileSectionW(m_strSection.c_str(), (lines + L'\0').c_str(), m_strPath.c_str());
}

std::vector<std::string> IniSectionNames(const std::wstring& path, std::optional<DWORD> room) {
    const auto read = [&](wchar_t* names, DWORD size) {
        return GetPrivateProfileSectionNamesW(names, size, path.c_str());
    };
    std::wstring list;
    bool cut = false;
    if (room) {
        list.assign(*room, L'\0');
        list.resize(read(list.data(), *room));
        cut = list.size() == *room - 2;
    } else {
        list = ReadList(read);
    }
    std::vector<std::string> names;
    for (size_t at = 0; at < list.size();) {
        const std::wstring_view name = list.c_str() + at;
        if (!name.empty()) names.push_back(Narrow(name));
        at += name.size() + 1;
    }
    if (cut && !names.empty()) names.pop_back();
    return names;
}

}  // namespace orbilens
