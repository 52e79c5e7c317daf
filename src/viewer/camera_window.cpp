#include "viewer/camera_window.h"

#include <utility>

#include "support/lock.h"

namespace orbilens {

void CameraWindow::OnWindowThread(std::function<void()> task) {
    if (!IsOnWindowThread()) return Post(std::move(task));
    AfterLocks([self = shared_from_this(), task = std::move(task)] {
        if (self->Handle()) task();
    });
}

INT_PTR CameraWindow::RunModal(ui::Dialog& dialog) {
    if (!Handle()) return IDCANCEL;
    m_modalDialogs.push_back(&dialog);
    const INT_PTR result = dialog.DoModal(Handle());
    m_modalDialogs.pop_back();
    return Handle() ? result : IDCANCEL;
}

// A picture has no reading direction, so neither the language nor a mirrored parent may mirror this window.
// Its pixels and its mouse points count from the left; only its children change sides.
void CameraWindow::OnCreate() {
    LocalizedDialog::OnCreate();
    SetRightToLeft(false);
}

LRESULT CameraWindow::WindowProc(const ui::Message& message) {
    if (message.id == WM_DESTROY) {
        // They belong to the host's top-level window, which stays.
        for (ui::Dialog* dialog : m_modalDialogs) dialog->End(IDCANCEL);
    }
    return LocalizedDialog::WindowProc(message);
}

}  // namespace orbilens
