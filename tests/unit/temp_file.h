#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace orbilens::test {

// A path in the temporary folder. No file is there until one is written, nor after the test.
class TempFile {
public:
    explicit TempFile(std::wstring_view name) : m_path(std::filesystem::temp_directory_path() / name) {
        DeleteFileW(m_path.c_str());
    }
    TempFile(const TempFile&) = delete;
    ~TempFile() { DeleteFileW(m_path.c_str()); }

    std::wstring Path() const { return m_path.wstring(); }
    void Write(std::string_view bytes) const { std::ofstream(m_path, std::ios::binary) << bytes; }
    std::string Read() const {
        std::ifstream file(m_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

private:
    const std::filesystem::path m_path;
};

}  // namespace orbilens::test
