#pragma once

#include <functional>
#include <vector>

#include "render/core/geometry.h"
#include "support/localized_dialog.h"

namespace orbilens {

// The size to which some commands set the window back.
constexpr Size kFullViewSize{875, 675};

// What the window of any kind of camera offers to its parts. It is owned by a shared_ptr.
class CameraWindow : public LocalizedDialog {
public:
    using LocalizedDialog::LocalizedDialog;

    // Runs `task` on the window's thread with no lock held, and never waits for that thread: on it, as
    // soon as the caller's locks are released; from any other, when it next looks at its messages. The
    // task is dropped if the window is gone by then.
    void OnWindowThread(std::function<void()> task);

    // Runs a modal dialog over this window. If the camera is closed meanwhile the dialog is cancelled.
    INT_PTR RunModal(ui::Dialog& dialog);

protected:
    LRESULT WindowProc(const ui::Message& message) override;
    void OnCreate() override;

    // Enter and Escape do not close a camera.
    void OnOK() override {}
    void OnCancel() override {}

private:
    std::vector<ui::Dialog*> m_modalDialogs;
};

}  // namespace orbilens
