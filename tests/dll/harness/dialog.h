#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "dll/harness/picture.h"

namespace harness {

// A dialog or a message box on the screen, worked as its user would. Use a modal one inside AsUser.
// Naming a control that it lacks fails the test, and so does working one that is hidden or disabled.
class Dialog {
public:
    explicit Dialog(HWND window) : m_window(window) {}

    // The visible top-level dialogs with this caption.
    static std::vector<Dialog> All(std::wstring_view caption);
    // These fail the test if none appears; the result is then not open.
    static Dialog Await(std::wstring_view caption);
    static Dialog AwaitWithControl(int id);

    HWND Window() const { return m_window; }
    bool IsOpen() const { return IsWindowVisible(m_window); }
    HWND Control(int id) const;

    std::wstring Text(int id) const;
    bool IsEnabled(int id) const { return IsWindowEnabled(Control(id)); }
    bool IsChecked(int id) const { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    // Of a combo box or a list box.
    std::vector<std::wstring> Choices(int id) const;
    int Selection(int id) const;
    void Select(int id, int index) const;

    void SetText(int id, const std::wstring& text) const;
    void SetSlider(int id, int position) const;
    // With the real mouse.
    void Click(int id) const;
    // Clicks the button and waits until the dialog has gone.
    void Close(int button) const;

    // The dialog, freshly painted.
    Picture Screenshot() const;

private:
    HWND UsableControl(int id) const;
    void Notify(int id, WORD code) const;

    HWND m_window;
};

}  // namespace harness
