#include "support/localized_dialog.h"

namespace orbilens {

void LocalizedDialog::OnCreate() {
    m_language.Load();
    if (m_language.IsRightToLeft()) SetRightToLeft();
}

void LocalizedDialog::Localize(std::span<const DialogText> texts) {
    if (!m_language.IsLoaded()) return;
    for (const DialogText& text : texts) {
        const HWND window = text.id == DialogText::kCaption ? Handle() : Item(text.id);
        SetWindowTextW(window, m_language.GetText(text.key, text.english).c_str());
    }
    for (HWND control = GetWindow(Handle(), GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_language.Font()), TRUE);
    }
}

}  // namespace orbilens
