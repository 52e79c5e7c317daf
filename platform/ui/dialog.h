#pragma once

#include <windows.h>

#include <string>

#include "ui/window.h"

namespace ui {

// A window made from a dialog template of this module, modal or modeless.
class Dialog : public Window {
public:
    explicit Dialog(int templateId) : m_nTemplate(templateId) {}

    // Makes the modeless window.
    bool Create(HWND parent);

    // Runs the dialog until End and returns what that was given: 0 when it was destroyed instead, -1 when
    // it could not be shown.
    INT_PTR DoModal(HWND parent);

    // Ends a modal run, or hides a modeless dialog.
    void End(INT_PTR result);

    HWND Item(int id) const { return GetDlgItem(Handle(), id); }
    void SetItemText(int id, const std::wstring& text) { SetDlgItemTextW(Handle(), id, text.c_str()); }
    bool IsChecked(int id) const { return IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }
    void SetChecked(int id, bool checked) {
        CheckDlgButton(Handle(), id, checked ? BST_CHECKED : BST_UNCHECKED);
    }

    // Gives the window this size in pixels, or as much more as it takes to show the control in its lower
    // right corner: a larger font makes the template larger.
    void ResizeAround(int lastControl, SIZE size);

    // Centres a top-level dialog on `other`, or on the screen, and keeps it inside that monitor.
    void CentreOn(HWND other);

protected:
    LRESULT WindowProc(const Message& message) override;

    bool IsModal() const { return m_bModal; }

    // Called while the window exists and its controls do not yet, so that they inherit a layout set here.
    virtual void OnCreate() {}

    // Returns whether the first control is to get the focus.
    virtual bool OnInitDialog() { return true; }

    // A menu item, or a control's notification `code`. Returns whether it was handled.
    virtual bool OnCommand(int id, int code);

    virtual void OnOK() { End(IDOK); }
    virtual void OnCancel() { End(IDCANCEL); }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) noexcept;

    const int m_nTemplate;
    bool m_bModal = false;
};

}  // namespace ui
