#pragma once

#include <string>

#include "ui/dialog.h"

namespace orbilens {

// The library's message box: a warning sign, one line of text and OK. It may be modal or modeless.
class IMV1ErrorMsg : public ui::Dialog {
public:
    IMV1ErrorMsg();

    // For the next Create or DoModal.
    void SetTexts(std::wstring caption, std::wstring text);

protected:
    bool OnInitDialog() override;
    void OnOK() override { Dismiss(IDOK); }
    void OnCancel() override { Dismiss(IDCANCEL); }

private:
    void Dismiss(INT_PTR result);

    std::wstring m_strCaption;
    std::wstring m_strText;
};

}  // namespace orbilens
