/*
 * Opens a window for the host and records the ids of the commands sent to it. The window class is
 * registered once, by the first constructor call, and Procedure finds its object through the
 * window's user data.
 */
#include "dll/harness/host_window.h"

namespace harness {

HostWindow::HostWindow(Rect place, HWND parent) {
    static const WNDCLASSW windowClass = {
        .lpfnWndProc = Procedure,
        .hInstance = GetModuleHandleW(nullptr),
        .hCursor = LoadCursorW(nullptr, IDC_ARROW),
        .hbrBackground = CreateSolidBrush(RGB(kBackground.red, kBackground.green, kBackground.blue)),
        .lpszClassName = L"TestHostWindow",
    };
    static const ATOM atom = RegisterClassW(&windowClass);

    const DWORD style = (parent ? WS_CHILD | WS_CLIPSIBLINGS : WS_POPUP) | WS_VISIBLE | WS_CLIPCHILDREN;
    m_handle = CreateWindowExW(0, MAKEINTATOM(atom), L"", style, place.left, place.top, place.Extent().width,
                               place.Extent().height, parent, nullptr, windowClass.hInstance, nullptr);
    // Messages that arrive during creation come before this and find a null pointer, so Procedure
    // just passes them on to DefWindowProcW.
    SetWindowLongPtrW(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    UpdateWindow(m_handle);
}

LRESULT CALLBACK HostWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_COMMAND) self->m_commands.Add(LOWORD(wParam));
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace harness
