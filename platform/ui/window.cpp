#include "ui/window.h"

#include <utility>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace ui {
namespace {

constexpr wchar_t kObjectProperty[] = L"Orbilens.Window";
constexpr UINT kRunTaskMessage = WM_APP + 0x3F00;
constexpr UINT kDestroyMessage = WM_APP + 0x3F01;
constexpr UINT kDestroyWaitMs = 2000;

class ExclusiveLock {
public:
    explicit ExclusiveLock(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ~ExclusiveLock() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK& m_lock;
};

// The windows whose destroy was posted to their threads. Each holds itself until its thread dispatches it.
SRWLOCK g_postedDestroysLock = SRWLOCK_INIT;
std::vector<std::weak_ptr<Window>> g_postedDestroys;

}  // namespace

HINSTANCE ThisModule() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

Window::~Window() {
    // The derived part is gone already, so the window gets no more of our handling.
    const HWND window = Handle();
    if (!window) return;
    const bool onWindowThread = IsOnWindowThread();
    Detach();
    if (onWindowThread) {
        DestroyWindow(window);
    } else {
        // Only its own thread can destroy it. The system's procedure does so on WM_CLOSE, and needs no code
        // of this module, which may be unloaded by then.
        const FARPROC systemProcedure = GetProcAddress(GetModuleHandleW(L"user32"), "DefWindowProcW");
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProcedure));
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
}

bool Window::IsOnWindowThread() const {
    const HWND window = Handle();
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

SIZE Window::ClientSize() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    return {client.right, client.bottom};
}

bool Window::Subclass(HWND window) {
    if (Handle() || !window || !SetPropW(window, kObjectProperty, this)) return false;

    m_pSelf = weak_from_this().lock();
    m_pLifetime = m_pSelf;
    for (HWND up = GetParent(window); up && m_pLifetime.expired(); up = GetParent(up)) {
        if (const Window* ancestor = FromHandle(up)) m_pLifetime = ancestor->m_pLifetime;
    }
    m_hWnd = window;
    m_pfnDefault = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Dispatch)));
    PreSubclassWindow();
    return true;
}

void Window::Destroy() {
    const HWND window = Handle();
    if (!window) return;
    if (IsOnWindowThread()) {
        DestroyWindow(window);
        return;
    }
    if (SendMessageTimeoutW(window, kDestroyMessage, 0, 0, SMTO_NORMAL, kDestroyWaitMs, nullptr)) return;
    if (PostMessageW(window, kDestroyMessage, 0, 0)) {
        // The window outlives this call, so its procedure must too, even if the host unloads the module.
        HMODULE pinned = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<const wchar_t*>(ThisModule()), &pinned);
        // Its thread may end before it dispatches the message.
        const ExclusiveLock lock(g_postedDestroysLock);
        if (!weak_from_this().expired()) g_postedDestroys.push_back(weak_from_this());
    } else if (!IsWindow(window)) {
        // Its thread has ended, and the system destroyed the window with it, without a message.
        Detach();
    }
}

void Window::LetGoOfWindowsGoneWithTheirThreads() {
    std::vector<std::shared_ptr<Window>> gone;
    {
        const ExclusiveLock lock(g_postedDestroysLock);
        std::erase_if(g_postedDestroys, [&](const std::weak_ptr<Window>& posted) {
            const std::shared_ptr<Window> self = posted.lock();
            const HWND window = self ? self->Handle() : nullptr;
            if (!window) return true;
            // A destroyed window has lost its property.
            if (FromHandle(window) == self.get()) return false;
            gone.push_back(self);
            return true;
        });
    }
    // Outside the lock: the last hold on a window may go with it, and its parts may destroy windows too.
    for (const std::shared_ptr<Window>& window : gone) window->Detach();
}

void Window::Post(std::function<void()> task) {
    const ExclusiveLock lock(m_tasksLock);
    const HWND window = Handle();
    if (window && PostMessageW(window, kRunTaskMessage, 0, 0)) m_tasks.push_back(std::move(task));
}

void Window::SetRightToLeft(bool mirrored) {
    const LONG_PTR others = GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & ~LONG_PTR{WS_EX_LAYOUTRTL};
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, mirrored ? others | WS_EX_LAYOUTRTL : others);
}

LRESULT Window::Default(const Message& message) {
    const HWND window = Handle();
    return window ? CallWindowProcW(m_pfnDefault, window, message.id, message.wParam, message.lParam) : 0;
}

LRESULT CALLBACK Window::Dispatch(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept {
    Window* const self = FromHandle(window);
    if (!self) return DefWindowProcW(window, id, wParam, lParam);
    const auto hold = self->m_pLifetime.lock();

    try {
        switch (id) {
            case kRunTaskMessage: self->RunPostedTask(); return 0;
            case kDestroyMessage: DestroyWindow(window); return 0;
            case WM_NCDESTROY:
                self->Detach();
                return CallWindowProcW(self->m_pfnDefault, window, id, wParam, lParam);
            case WM_DRAWITEM:
                if (LetButtonDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
                break;
        }
        return self->WindowProc({id, wParam, lParam});
    } catch (...) {
        OutputDebugStringA("Zorim_Exception in a window procedure");
    }
    return 0;
}

Window* Window::FromHandle(HWND window) {
    // A viewer's ancestors may belong to another process, whose properties are no addresses here.
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId() ? static_cast<Window*>(GetPropW(window, kObjectProperty))
                                            : nullptr;
}

bool Window::LetButtonDraw(const DRAWITEMSTRUCT* item) {
    Window* const button = item && item->CtlType == ODT_BUTTON ? FromHandle(item->hwndItem) : nullptr;
    return button && button->DrawItem(*item);
}

void Window::Detach() {
    std::vector<std::function<void()>> dropped;
    HWND window = nullptr;
    {
        const ExclusiveLock lock(m_tasksLock);
        window = m_hWnd.exchange(nullptr);
        dropped.swap(m_tasks);
    }
    // Its own thread and a Destroy from another may both come here.
    if (!window) return;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnDefault));
    RemovePropW(window, kObjectProperty);
    m_pSelf.reset();
}

void Window::RunPostedTask() {
    std::function<void()> task;
    {
        const ExclusiveLock lock(m_tasksLock);
        if (m_tasks.empty()) return;
        task = std::move(m_tasks.front());
        m_tasks.erase(m_tasks.begin());
    }
    task();
}

std::wstring GetText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SetVisible(HWND window, bool visible) {
    if (window) ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
}

}  // namespace ui
