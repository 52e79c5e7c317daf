// What a guard reads, whatever has become of the language file.
#include "dll/harness/harness.h"

namespace harness {
namespace {

using Language = DllTest;

TEST_F(Language, AMissingOrMalformedFileGivesTheEnglishTexts) {
    constexpr UINT kQuadItem = 32811;
    constexpr UINT kSettingsItem = 32832;
    // The first file is well formed but has a single text: that one is used, and the missing one
    // becomes "Settings". The second lacks two closing tags, so even its complete IDS_M1 is
    // ignored, and the texts are the same as without a file.
    const struct {
        const char* file;  // null for none
        const wchar_t* quad;
        const wchar_t* settings;
    } cases[] = {
        {"<Texts><EN><IDS_M1>Vier Ansichten f\xC3\xBCr dich</IDS_M1></EN></Texts>",
         L"Vier Ansichten f\u00FCr dich", L"Settings"},
        {"<Texts><EN><IDS_M1>Cut off</IDS_M1>", L"Orbilens: Quad view", L"Fisheye Settings"},
        {nullptr, L"Orbilens: Quad view", L"Fisheye Settings"},
    };
    for (const auto& [file, quad, settings] : cases) {
        SCOPED_TRACE(file ? file : "no file");
        // The file is written or removed between Reinstall and Start, so it is in its final state
        // when the start comes.
        const Installation& installation = Reinstall();
        file ? installation.Write("Orbilens.xml", file) : installation.Remove("Orbilens.xml");
        Start();
        const MenuItems menu = Open({.path = Path::Processor}).ReadMenu();
        // Ends the test if an item is missing, since the lines below dereference both results.
        ASSERT_TRUE(menu.Find(kQuadItem) && menu.Find(kSettingsItem));
        EXPECT_EQ(menu.Find(kQuadItem)->text, quad);
        EXPECT_EQ(menu.Find(kSettingsItem)->text, settings);
    }
}

}  // namespace
}  // namespace harness
