#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbilens {

// One section of an ANSI settings file. Every call goes to the file, which other processes share.
class IniSection {
public:
    IniSection(std::wstring path, std::string_view section);

    std::string Name() const;

    // The number that the value begins with ("12.5" is 12, "abc" is 0), limited to the range of an int.
    // `fallback` when the key is missing or its value is empty.
    int GetInt(std::string_view key, int fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value) const;
    void SetString(std::string_view key, std::string_view value) const;

    // Gives this section the keys of another, and no others.
    void ReplaceWith(const IniSection& source) const;

private:
    std::wstring m_strPath;
    std::wstring m_strSection;
};

// In the order of the file; none when it is missing. With `room`, only the names that fit whole into that
// many characters, terminators included.
std::vector<std::string> IniSectionNames(const std::wstring& path, std::optional<DWORD> room = {});

}  // namespace orbilens
