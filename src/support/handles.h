// Owner types for what Windows hands out.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace orbilens {

template <auto kClose>
struct Closer {
    void operator()(auto* handle) const { kClose(handle); }
};

// Owns a handle for which null means none, and gives it to kClose in the end.
template <typename Handle, auto kClose>
using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, Closer<kClose>>;

using UniqueHandle = Unique<HANDLE, &CloseHandle>;
using UniqueModule = Unique<HMODULE, &FreeLibrary>;
using UniqueMenu = Unique<HMENU, &DestroyMenu>;
using UniqueMemoryDC = Unique<HDC, &DeleteDC>;
using UniqueBitmap = Unique<HBITMAP, &DeleteObject>;
using UniqueBrush = Unique<HBRUSH, &DeleteObject>;
using UniqueFont = Unique<HFONT, &DeleteObject>;
using UniquePen = Unique<HPEN, &DeleteObject>;
using UniqueRegion = Unique<HRGN, &DeleteObject>;

// The device context of a window's client area. It is null for a window that is gone, never the screen's.
// Its visible region is always fetched afresh: Wine hands out a cached context with the region it had,
// which can go on covering a child window that the window's thread has moved or shown meanwhile.
class ClientDC {
public:
    explicit ClientDC(HWND window) : m_hWnd(window), m_hDC(window ? Fetch(window) : nullptr) {}
    ClientDC(const ClientDC&) = delete;
    ~ClientDC() {
        if (m_hDC) ReleaseDC(m_hWnd, m_hDC);
    }

    operator HDC() const { return m_hDC; }

private:
    // Clipping to a region that covers everything makes the system build the visible region again.
    static HDC Fetch(HWND window) {
        constexpr int kFar = 1 << 15;
        const HRGN everything = CreateRectRgn(-kFar, -kFar, kFar, kFar);
        const HDC dc =
            GetDCEx(window, everything, DCX_CACHE | DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS | DCX_INTERSECTRGN);
        if (!dc) DeleteObject(everything);  // otherwise the system deletes it
        return dc;
    }

    const HWND m_hWnd;
    const HDC m_hDC;
};

// The device context of a WM_PAINT handler. It validates the window.
class PaintDC {
public:
    explicit PaintDC(HWND window) : m_hWnd(window) { BeginPaint(window, &m_paint); }
    PaintDC(const PaintDC&) = delete;
    ~PaintDC() { EndPaint(m_hWnd, &m_paint); }

    operator HDC() const { return m_paint.hdc; }

private:
    const HWND m_hWnd;
    PAINTSTRUCT m_paint{};
};

// Keeps a GDI object selected into a device context for one scope.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : m_hDC(dc), m_hPrevious(SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    ~Selection() { SelectObject(m_hDC, m_hPrevious); }

private:
    const HDC m_hDC;
    const HGDIOBJ m_hPrevious;
};

// Owns one reference to a COM object.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    explicit ComPtr(Interface* owned) : m_p(owned) {}
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) *Put() = std::exchange(other.m_p, nullptr);
        return *this;
    }
    ~ComPtr() { Reset(); }

    void Reset() {
        if (m_p) std::exchange(m_p, nullptr)->Release();
    }
    // The place for a function's out parameter.
    Interface** Put() {
        Reset();
        return &m_p;
    }

    Interface* Get() const { return m_p; }
    Interface* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    Interface* m_p = nullptr;
};

// Looks up an export into a function pointer, which is null when the module or the export is missing.
template <typename Function>
bool Resolve(HMODULE module, const char* name, Function*& function) {
    const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    function = reinterpret_cast<Function*>(reinterpret_cast<void*>(address));
    return function != nullptr;
}

}  // namespace orbilens
