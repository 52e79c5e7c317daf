#pragma once

#include <windows.h>

#include <vector>

#include "dll/harness/journal.h"
#include "dll/harness/picture.h"

namespace harness {

// A plain, visible window of the host: without a parent a borderless top-level one, else a child of it.
class HostWindow {
public:
    static constexpr Color kBackground = Rgb(0, 72, 72);

    explicit HostWindow(Rect place = {0, 0, 1600, 1000}, HWND parent = nullptr);
    HostWindow(const HostWindow&) = delete;
    ~HostWindow() { DestroyWindow(m_handle); }

    HWND Handle() const { return m_handle; }

    // The ids of the WM_COMMAND messages it has received.
    std::vector<UINT> Commands() const { return m_commands.All(); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_handle;
    Journal<UINT> m_commands;
};

}  // namespace harness
