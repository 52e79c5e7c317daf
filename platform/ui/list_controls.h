// Typed access to controls that hold a list. These objects own nothing and are made when needed.
#pragma once

#include <windows.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>

namespace ui {

class ComboBox {
public:
    explicit ComboBox(HWND control) : m_hWnd(control) {}

    void Clear() const;
    void Add(const std::wstring& text) const;

    std::optional<size_t> Selection() const;
    void Select(std::optional<size_t> index) const;

private:
    const HWND m_hWnd;
};

// A list view in the report style, of which one whole row can be selected.
class ListView {
public:
    explicit ListView(HWND control) : m_hWnd(control) {}

    // Once, before the first row. The columns share the width evenly.
    void SetColumns(std::initializer_list<std::wstring> titles) const;

    void Clear() const;
    void AddRow(std::initializer_list<std::wstring> cells) const;

    std::optional<size_t> Selection() const;
    // Also scrolls the row into view.
    void Select(size_t row) const;

private:
    const HWND m_hWnd;
};

}  // namespace ui
