#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace harness {

constexpr std::wstring_view kMenuClass = L"#32768";
constexpr std::wstring_view kDialogClass = L"#32770";

std::wstring WindowText(HWND window);
std::wstring ClassOf(HWND window);

// This process's visible top-level windows of a class, the topmost first.
std::vector<HWND> VisibleWindows(std::wstring_view windowClass);

// A window's children, their children and so on, visible or not.
std::vector<HWND> Descendants(HWND window);

// The calling thread's windows, top-level or not.
std::vector<HWND> WindowsOfThisThread();

}  // namespace harness
