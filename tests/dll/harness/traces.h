#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace harness {

// Collects the debug output of this process while it lives. There is one at a time.
// Set ORBILENS_TEST_TRACES in the environment to have the lines printed as they come.
class Traces {
public:
    Traces();
    Traces(const Traces&) = delete;
    ~Traces();

    std::vector<std::string> Containing(std::string_view text) const;
    int Count(std::string_view text) const { return static_cast<int>(Containing(text).size()); }

    // Waits until `count` lines in all have contained the text.
    [[nodiscard]] bool WaitFor(std::string_view text, int count = 1) const;

private:
    void* m_handler;
};

}  // namespace harness
