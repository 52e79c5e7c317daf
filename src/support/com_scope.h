#pragma once

#include <windows.h>

#include <objbase.h>

namespace orbilens {

// Makes COM usable on this thread for one scope, and leaves the thread as it was found.
// A thread that is in the other kind of apartment already stays in it.
class ComScope {
public:
    explicit ComScope(COINIT apartment) : m_bEntered(SUCCEEDED(CoInitializeEx(nullptr, apartment))) {}
    ComScope(const ComScope&) = delete;
    ~ComScope() {
        if (m_bEntered) CoUninitialize();
    }

private:
    const bool m_bEntered;
};

}  // namespace orbilens
