#include "ui/list_controls.h"

#include <commctrl.h>

namespace ui {
namespace {

// The controls answer -1 for none.
std::optional<size_t> ToIndex(LRESULT answer) {
    return answer >= 0 ? std::optional(static_cast<size_t>(answer)) : std::nullopt;
}

template <typename Record>
LRESULT Send(HWND control, UINT message, WPARAM wParam, const Record* record) {
    return SendMessageW(control, message, wParam, reinterpret_cast<LPARAM>(record));
}

}  // namespace

void ComboBox::Clear() const {
    SendMessageW(m_hWnd, CB_RESETCONTENT, 0, 0);
}

void ComboBox::Add(const std::wstring& text) const {
    Send(m_hWnd, CB_ADDSTRING, 0, text.c_str());
}

std::optional<size_t> ComboBox::Selection() const {
    return ToIndex(SendMessageW(m_hWnd, CB_GETCURSEL, 0, 0));
}

void ComboBox::Select(std::optional<size_t> index) const {
    SendMessageW(m_hWnd, CB_SETCURSEL, index.value_or(static_cast<WPARAM>(-1)), 0);
}

void ListView::SetColumns(std::initializer_list<std::wstring> titles) const {
    SendMessageW(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    for (WPARAM index = 0; std::wstring title : titles) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = client.right / static_cast<int>(titles.size());
        column.pszText = title.data();
        Send(m_hWnd, LVM_INSERTCOLUMNW, index++, &column);
    }
}

void ListView::Clear() const {
    SendMessageW(m_hWnd, LVM_DELETEALLITEMS, 0, 0);
}

void ListView::AddRow(std::initializer_list<std::wstring> cells) const {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(SendMessageW(m_hWnd, LVM_GETITEMCOUNT, 0, 0));
    for (std::wstring cell : cells) {
        item.pszText = cell.data();
        Send(m_hWnd, item.iSubItem == 0 ? LVM_INSERTITEMW : LVM_SETITEMW, 0, &item);
        ++item.iSubItem;
    }
}

std::optional<size_t> ListView::Selection() const {
    return ToIndex(SendMessageW(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void ListView::Select(size_t row) const {
    LVITEMW item{};
    item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    Send(m_hWnd, LVM_SETITEMSTATE, row, &item);
    SendMessageW(m_hWnd, LVM_ENSUREVISIBLE, row, FALSE);
}

}  // namespace ui
