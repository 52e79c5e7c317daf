#include "support/error_msg.h"

#include <utility>

#include "resources/resource_ids.h"

namespace orbilens {

IMV1ErrorMsg::IMV1ErrorMsg() : Dialog(IDD_ERROR_MSG) {}

void IMV1ErrorMsg::SetTexts(std::wstring caption, std::wstring text) {
    m_strCaption = std::move(caption);
    m_strText = std::move(text);
}

bool IMV1ErrorMsg::OnInitDialog() {
    SetWindowTextW(Handle(), m_strCaption.c_str());
    SetItemText(IDC_ERROR_TEXT, m_strText);
    return true;
}

void IMV1ErrorMsg::Dismiss(INT_PTR result) {
    if (IsModal()) {
        End(result);
    } else {
        Destroy();
    }
}

}  // namespace orbilens
