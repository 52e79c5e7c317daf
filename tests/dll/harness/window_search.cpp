/*
 * Finds windows by letting the system enumerate them into a vector through Collect, and then
 * filters or extends that list. The lists are snapshots, so a window in them may be gone by the
 * time it is used.
 */
#include "dll/harness/window_search.h"

#include <iterator>

namespace harness {
namespace {

BOOL CALLBACK Collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

std::wstring WindowText(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, std::size(text));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, std::size(name));
    return name;
}

std::vector<HWND> VisibleWindows(std::wstring_view windowClass) {
    std::vector<HWND> windows;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
    // EnumWindows covers the programs of the whole desktop, so the process is checked too. Erasing
    // keeps the order of the rest, topmost first.
    std::erase_if(windows, [&](HWND window) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        return process != GetCurrentProcessId() || ClassOf(window) != windowClass || !IsWindowVisible(window);
    });
    return windows;
}

std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> windows;
    EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> WindowsOfThisThread() {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&windows));
    // Loops over a copy, because push_back may move the elements of the list itself.
    for (const HWND topLevel : std::vector(windows)) {
        for (const HWND window : Descendants(topLevel)) {
            // A child window may belong to another thread than its parent.
            if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) windows.push_back(window);
        }
    }
    return windows;
}

}  // namespace harness
