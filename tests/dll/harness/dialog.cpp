/*
 * Finds dialogs by caption or by a control they contain, then reads and works their controls.
 * Clicks use the real mouse, while lists, texts and sliders are set by message, followed where
 * needed by the notification that a user's action would have caused. Methods that change something
 * go through UsableControl, those that read go through Control. Both record a failure and still
 * return, so a test goes on after it.
 */
#include "dll/harness/dialog.h"

#include <commctrl.h>

#include <iterator>

#include "dll/harness/mouse.h"
#include "dll/harness/screen.h"
#include "dll/harness/user.h"
#include "dll/harness/wait.h"
#include "dll/harness/window_search.h"

namespace harness {
namespace {

// The message numbers in which combo boxes and list boxes differ, so that Choices, Selection and
// Select can serve both.
struct ListMessages {
    UINT count, text, selection, select;
    WORD selectionChanged;
};

// Window class names ignore case, hence the comparison that does too. Whatever is not a combo box
// is treated as a list box.
ListMessages MessagesOf(HWND control) {
    wchar_t name[32] = {};
    GetClassNameW(control, name, std::size(name));
    if (lstrcmpiW(name, WC_COMBOBOXW) == 0) {
        return {CB_GETCOUNT, CB_GETLBTEXT, CB_GETCURSEL, CB_SETCURSEL, CBN_SELCHANGE};
    }
    return {LB_GETCOUNT, LB_GETTEXT, LB_GETCURSEL, LB_SETCURSEL, LBN_SELCHANGE};
}

// Returns null after recording a failure if no dialog matches in time. The failure lists the
// captions that are open, which helps when an unexpected message box is in the way.
HWND AwaitDialog(const std::function<bool(HWND)>& wanted) {
    HWND found = nullptr;
    const bool appeared = WaitUntil([&] {
        for (const HWND window : VisibleWindows(kDialogClass)) {
            // The first match is kept, even if several dialogs fit.
            if (!found && wanted(window)) found = window;
        }
        return found != nullptr;
    });
    if (!appeared) {
        testing::Message others;
        for (const HWND window : VisibleWindows(kDialogClass)) others << " \"" << WindowText(window) << '"';
        ADD_FAILURE() << "The dialog did not appear. Open are:" << others;
    }
    WaitForInputIdle();
    return found;
}

}  // namespace

std::vector<Dialog> Dialog::All(std::wstring_view caption) {
    std::vector<Dialog> dialogs;
    for (const HWND window : VisibleWindows(kDialogClass)) {
        if (WindowText(window) == caption) dialogs.emplace_back(window);
    }
    return dialogs;
}

Dialog Dialog::Await(std::wstring_view caption) {
    return Dialog(AwaitDialog([&](HWND window) { return WindowText(window) == caption; }));
}

Dialog Dialog::AwaitWithControl(int id) {
    return Dialog(AwaitDialog([&](HWND window) { return GetDlgItem(window, id) != nullptr; }));
}

HWND Dialog::Control(int id) const {
    const HWND control = GetDlgItem(m_window, id);
    EXPECT_NE(control, nullptr) << "The dialog has no control " << id;
    return control;
}

std::wstring Dialog::Text(int id) const {
    return WindowText(Control(id));
}

std::vector<std::wstring> Dialog::Choices(int id) const {
    const HWND list = Control(id);
    const ListMessages messages = MessagesOf(list);
    std::vector<std::wstring> choices;
    // A missing control answers 0 and a failed count is negative, so both give an empty list.
    for (int i = 0; i < SendMessageW(list, messages.count, 0, 0); ++i) {
        wchar_t text[1024] = {};
        SendMessageW(list, messages.text, i, reinterpret_cast<LPARAM>(text));
        choices.push_back(text);
    }
    return choices;
}

int Dialog::Selection(int id) const {
    const HWND list = Control(id);
    return static_cast<int>(SendMessageW(list, MessagesOf(list).selection, 0, 0));
}

void Dialog::Select(int id, int index) const {
    const HWND list = UsableControl(id);
    const ListMessages messages = MessagesOf(list);
    EXPECT_EQ(SendMessageW(list, messages.select, index, 0), index) << "Control " << id << " is too short";
    // Selecting by message does not notify the parent. Without this the control would show the new
    // choice while the dialog still acted on the old one.
    Notify(id, messages.selectionChanged);
}

void Dialog::SetText(int id, const std::wstring& text) const {
    SetWindowTextW(UsableControl(id), text.c_str());
}

void Dialog::SetSlider(int id, int position) const {
    const HWND slider = UsableControl(id);
    const UINT scroll = GetWindowLongW(slider, GWL_STYLE) & TBS_VERT ? WM_VSCROLL : WM_HSCROLL;
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    // TBM_SETPOS moves the thumb silently, so the messages of a drag follow: moving, letting go,
    // and the end. The position travels in the high word, beside the code in the low one.
    for (const int code : {TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}) {
        SendMessageW(m_window, scroll, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(slider));
    }
}

void Dialog::Click(int id) const {
    // Without a window to relate to, the mouse takes screen coordinates, which is what ScreenArea
    // gives. A control that was not found is not clicked.
    if (const HWND control = UsableControl(id)) mouse::Click(nullptr, ScreenArea(control).Centre());
}

void Dialog::Close(int button) const {
    Click(button);
    // IsOpen asks for visibility, so a dialog that is merely hidden counts as gone too.
    EXPECT_TRUE(WaitUntil([&] { return !IsOpen(); })) << "The dialog stays open";
}

Picture Dialog::Screenshot() const {
    // This paints at once what is already marked as out of date, children included; it marks
    // nothing itself. It must come before the wait and the capture, which reads the screen.
    OnWindowThread([&] { RedrawWindow(m_window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); });
    PumpFor(Duration(200));  // the system copies what was painted to the screen when the thread is idle
    return Capture(m_window);
}

// A control inside a hidden parent counts as hidden too. The handle is returned even if the check
// fails.
HWND Dialog::UsableControl(int id) const {
    const HWND control = Control(id);
    EXPECT_TRUE(IsWindowVisible(control) && IsWindowEnabled(control)) << "Control " << id << " is not usable";
    return control;
}

// Has the layout of a control's own notification: the id in the low word, the code in the high
// word and the control's handle beside them.
void Dialog::Notify(int id, WORD code) const {
    SendMessageW(m_window, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Control(id)));
}

}  // namespace harness
