// The host keeps its texts and paths in UTF-8, and widens them for Windows.
#pragma once

#include <string>
#include <string_view>

namespace host {

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

// Writes a line to standard output at once. Any thread may call it.
void PrintLine(const std::string& line);

}  // namespace host
