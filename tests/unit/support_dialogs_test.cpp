#include <gtest/gtest.h>

#include "dll/harness/wait.h"
#include "resources/resource_ids.h"
#include "support/error_msg.h"
#include "support/ini_file.h"
#include "support/localized_dialog.h"

namespace orbilens {
namespace {

TEST(IMV1ErrorMsg, ModelessShowsItsTextsAndGoesWithOkOrClose) {
    IMV1ErrorMsg box;
    ASSERT_TRUE(box.Create(nullptr));
    EXPECT_EQ(ui::GetText(box.Handle()) + ui::GetText(box.Item(IDC_ERROR_TEXT)), L"");
    SendMessageW(box.Handle(), WM_CLOSE, 0, 0);
    harness::PumpMessages();

    box.SetTexts(L"Caption", L"Text \u4E2D");
    ASSERT_TRUE(box.Create(nullptr));
    EXPECT_EQ(ui::GetText(box.Handle()), L"Caption");
    EXPECT_EQ(ui::GetText(box.Item(IDC_ERROR_TEXT)), L"Text \u4E2D");
    SendMessageW(box.Item(IDOK), BM_CLICK, 0, 0);
    EXPECT_FALSE(box.Handle());
}

TEST(IMV1ErrorMsg, ModalEndsWithTheEnterKey) {
    struct Box : IMV1ErrorMsg {
        bool OnInitDialog() override {
            PostMessageW(Item(IDOK), WM_KEYDOWN, VK_RETURN, 0);
            return IMV1ErrorMsg::OnInitDialog();
        }
    } box;
    EXPECT_EQ(box.DoModal(nullptr), IDOK);
}

struct Localized : LocalizedDialog {
    Localized() : LocalizedDialog(IDD_ERROR_MSG) { Create(nullptr); }
    bool OnInitDialog() override {
        static constexpr DialogText kTexts[] = {{DialogText::kCaption, "IDS_Settings", L"not used"},
                                                {IDC_ERROR_TEXT, "IDS_Unknown", L"Built in"}};
        Localize(kTexts);
        return true;
    }
    bool HasLanguageFont(int id) const {
        return reinterpret_cast<HFONT>(SendMessageW(Item(id), WM_GETFONT, 0, 0)) == Language().Font();
    }
    bool IsMirrored(int id) const { return GetWindowLongW(Item(id), GWL_EXSTYLE) & WS_EX_LAYOUTRTL; }
};

TEST(LocalizedDialog, TakesTextsFontAndDirectionFromTheLanguage) {
    const Localized dialog;
    EXPECT_EQ(ui::GetText(dialog.Handle()), L"Settings");
    EXPECT_EQ(ui::GetText(dialog.Item(IDC_ERROR_TEXT)), L"Built in");
    EXPECT_TRUE(dialog.HasLanguageFont(IDOK));
    EXPECT_FALSE(dialog.IsMirrored(IDOK));

    const std::wstring brandFile = g_strWinDir + L"ZANBRAND.INI";
    const IniSection brand(brandFile, "General");
    brand.SetString("Lang", "HEB");
    brand.SetInt("LangRightToLeft", 1);
    EXPECT_TRUE(Localized().IsMirrored(IDOK));
    DeleteFileW(brandFile.c_str());
}

TEST(LocalizedDialog, KeepsItsTemplateWithoutALanguageFile) {
    // The file is shared with tests that run alongside, so this dialog just does not load it.
    struct Unloaded : LocalizedDialog {
        Unloaded() : LocalizedDialog(IDD_ERROR_MSG) {}
        void OnCreate() override {}
        using LocalizedDialog::Localize;
    } dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    const DialogText texts[] = {{DialogText::kCaption, "IDS_Settings", L"Settings"}};
    dialog.Localize(texts);
    EXPECT_EQ(ui::GetText(dialog.Handle()), L"Orbilens");
}

}  // namespace
}  // namespace orbilens
