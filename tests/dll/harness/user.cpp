/*
 * The calling thread keeps its windows and pumps messages, while a Worker runs the actions with
 * g_mailbox set to a message-only window of the calling thread. Tasks come back through that
 * window by SendMessageW. Two flags order the end: the Worker sets acted, and the caller sets
 * returned once no menu or dialog holds it.
 */
#include "dll/harness/user.h"

#include <windows.h>

#include <atomic>

#include <gtest/gtest.h>

#include "dll/harness/wait.h"
#include "dll/harness/window_search.h"
#include "dll/harness/worker.h"

namespace harness {
namespace {

constexpr UINT kRunTask = WM_APP;

// On the user's thread, the window through which it reaches the window thread.
thread_local HWND g_mailbox = nullptr;

LRESULT CALLBACK MailboxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kRunTask) return DefWindowProcW(window, message, wParam, lParam);
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
    return 0;
}

HWND CreateMailbox() {
    const HWND window =
        CreateWindowExW(0, L"Static", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MailboxProcedure));
    return window;
}

void CancelMenusAndDialogs() {
    for (const HWND menu : VisibleWindows(kMenuClass)) PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    for (const HWND dialog : VisibleWindows(kDialogClass)) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

void AsUser(const std::function<void()>& actions) {
    if (g_mailbox) return actions();
    AsUserDuring([] {}, actions);
}

void AsUserDuring(const std::function<void()>& call, const std::function<void()>& actions) {
    const HWND mailbox = CreateMailbox();
    std::atomic<bool> acted = false;
    std::atomic<bool> returned = false;
    {
        const Worker user([&] {
            g_mailbox = mailbox;
            actions();
            acted = true;
            if (WaitUntil([&] { return returned.load(); })) return;
            ADD_FAILURE() << "The window thread is still in a menu or a dialog";
            for (; !returned; PumpFor(Duration(100))) CancelMenusAndDialogs();
        });
        call();
        while (!acted) PumpFor(Duration(10));
        // A click that is still queued may open a menu here. Its loop then holds this thread
        // before returned is set, which is how the Worker learns of it.
        PumpMessages();
        returned = true;
    }
    // Only after the Worker has ended, as it may send tasks to this window until then.
    DestroyWindow(mailbox);
}

void OnWindowThread(const std::function<void()>& task) {
    if (!g_mailbox) return task();
    // SendMessageW returns after the task has run, so the pointer to the caller's function stays
    // valid.
    SendMessageW(g_mailbox, kRunTask, 0, reinterpret_cast<LPARAM>(&task));
}

void WaitForInputIdle() {
    EXPECT_TRUE(WaitUntil([] {
        bool idle = false;
        // The high word tells what is in the queue now. The question itself arrives as a sent
        // message, which overtakes posted ones, hence the polling.
        OnWindowThread([&] { idle = HIWORD(GetQueueStatus(QS_MOUSE | QS_POSTMESSAGE)) == 0; });
        return idle;
    })) << "The window thread does not take its input";
}

}  // namespace harness
