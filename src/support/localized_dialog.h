#pragma once

#include <span>

#include "support/language.h"
#include "ui/dialog.h"

namespace orbilens {

struct DialogText {
    static constexpr int kCaption = 0;

    int id;  // a control, or kCaption
    const char* key;
    const wchar_t* english;  // for a language file that lacks the key; null for no text
};

// A dialog in the user's language and reading direction.
class LocalizedDialog : public ui::Dialog {
public:
    using Dialog::Dialog;

    // Loaded from the time that the window is created.
    const CLanguage& Language() const { return m_language; }

protected:
    void OnCreate() override;

    // Sets these texts, and gives every control the language's font.
    // Without a language file the dialog stays as its template made it.
    void Localize(std::span<const DialogText> texts);

private:
    CLanguage m_language;
};

}  // namespace orbilens
