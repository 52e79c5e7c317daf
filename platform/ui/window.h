#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// The module that this code is linked into, which holds the resources.
HINSTANCE ThisModule();

struct Message {
    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    // The point of a mouse message.
    POINT Point() const { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }
    // The new client size of WM_SIZE.
    SIZE Size() const { return {LOWORD(lParam), HIWORD(lParam)}; }
};

// An object that stands in front of a window's procedure and sees its messages first.
//
// Lifetime. A handler may call the host or run a menu, and anything can happen meanwhile. So a Window that
// is owned by a shared_ptr lives at least as long as its window and any message being handled for it.
// A Window that is not, such as a button that is a member of its dialog, keeps the nearest such ancestor
// alive while it handles a message.
class Window : public std::enable_shared_from_this<Window> {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // Null before the window exists and after it is gone. May be read on any thread.
    HWND Handle() const { return m_hWnd; }
    bool IsOnWindowThread() const;
    SIZE ClientSize() const;

    // Stands in front of an existing window of the calling thread, such as a control of a dialog.
    bool Subclass(HWND window);

    // Destroys the window, from any thread. Another thread waits a bounded time for the window's own;
    // if that is busy, the window goes when it next looks at its messages. A window that the system
    // destroyed with its thread is let go of here.
    void Destroy();

    // Lets go of the windows that Destroy left to their busy threads, if those threads have ended since
    // without looking at their messages: the system destroyed the windows then, without a message.
    static void LetGoOfWindowsGoneWithTheirThreads();

    // Has `task` run on the window's thread, without waiting for it. May be called on any thread.
    // Tasks run in order; those still waiting when the window goes are dropped.
    void Post(std::function<void()> task);

    // Mirrors the window, or undoes the mirroring that it has from its parent.
    void SetRightToLeft(bool mirrored = true);

protected:
    // Overrides pass what they do not handle to their base class. An exception ends only that message.
    virtual LRESULT WindowProc(const Message& message) { return Default(message); }

    // Called before the window's first message is handled.
    virtual void PreSubclassWindow() {}

    // Draws an owner-drawn button whose parent is a Window. Returns whether it did.
    virtual bool DrawItem(const DRAWITEMSTRUCT&) { return false; }

    // What the window would have done without this object.
    LRESULT Default(const Message& message);

private:
    static LRESULT CALLBACK Dispatch(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept;
    static Window* FromHandle(HWND window);
    static bool LetButtonDraw(const DRAWITEMSTRUCT* item);
    void Detach();
    void RunPostedTask();

    std::atomic<HWND> m_hWnd = nullptr;
    WNDPROC m_pfnDefault = nullptr;
    std::shared_ptr<Window> m_pSelf;    // the window's own hold on a shared object
    std::weak_ptr<Window> m_pLifetime;  // what to hold while a message is handled

    SRWLOCK m_tasksLock = SRWLOCK_INIT;
    std::vector<std::function<void()>> m_tasks;
};

std::wstring GetText(HWND window);
void SetVisible(HWND window, bool visible);

}  // namespace ui
