/*
 * Loads language files written by the fixture and checks which language, font and reading
 * direction come out. The choice starts from a system language id, may be overruled by a brand
 * file, and otherwise uses the built-in languages before the table inside the language file. Text
 * lookups then fall back step by step to what the caller supplies. Further tests cover broken
 * files, COM state and leaks.
 */
#include "support/language.h"

#include <objbase.h>

#include <thread>

#include <gtest/gtest.h>

#include "dll/harness/traces.h"
#include "dll/harness/usage.h"
#include "support/text.h"
#include "unit/temp_file.h"

namespace orbilens {
namespace {

constexpr LANGID kEnglish = 0x0409, kFrench = 0x040C, kKorean = 0x0412;

std::wstring FaceOf(const CLanguage& language) {
    LOGFONTW font{};
    GetObjectW(language.Font(), sizeof font, &font);
    return font.lfFaceName;
}

std::string Element(const std::string& name, const std::string& content) {
    return "<" + name + ">" + content + "</" + name + ">";
}

// Builds one table entry; `n` ends each tag name, since entries are told apart by that number
// alone.
std::string TableEntry(int n, int primaryId, int subId, const std::string& code, const std::string& face,
                       bool rightToLeft) {
    const auto field = [&](const char* name, const std::string& value) {
        return Element(name + std::to_string(n), value);
    };
    return field("LAN_NAME_", "A name of any length at all") +
           field("LAN_OS_PRIID_", std::to_string(primaryId)) + field("LAN_OS_SUBID_", std::to_string(subId)) +
           field("LAN_XMLID_", code) + field("LAN_FONT_", face) +
           field("LAN_RIGHTLEFT_", rightToLeft ? "1" : "0");
}

class Language : public testing::Test {
protected:
    // In every language the text of the key "Code" is that language's code.
    Language() {
        // Number 6 is missing and reading ends at the gap, so entry 7 has no effect. A sublanguage
        // of 0 fits any.
        std::string content =
            Element("IDS_NEW_LANGUAGE",
                    TableEntry(1, LANG_SWEDISH, 2, "FIN", "Verdana", false) +
                        TableEntry(2, LANG_SWEDISH, 0, "SWE", "Georgia", false) +
                        TableEntry(3, LANG_SWEDISH, 1, "FIN", "Verdana", false) +
                        TableEntry(4, LANG_KOREAN, 0, "SWE", "Georgia", false) +
                        TableEntry(5, LANG_URDU, 0, "URDU_LONG", "A face with a very long name", true) +
                        TableEntry(7, LANG_GREEK, 0, "SWE", "Georgia", false));
        for (const char* code :
             {"EN", "SC", "TC", "FRA", "JPN", "HEB", "CZH", "TAI", "PRS", "SWE", "FIN", "URDU_"}) {
            content += Element(code, Element("Code", code));
        }
        m_file.Write(Element("Texts", content));
    }

    // Makes a new object each time, so that a test can rewrite either file between two calls and
    // see the change.
    CLanguage Loaded(LANGID system) const {
        CLanguage language(system, m_brand.Path());
        language.Load(m_file.Path());
        return language;
    }

    // Taken as a URL, this name would break: %25 would turn into % and # would start a fragment.
    const test::TempFile m_file{L"100%25 #1.xml"};
    const test::TempFile m_brand{L"brand.ini"};
};

TEST_F(Language, FollowsTheSystemAndTheFilesOwnTable) {
    const struct {
        LANGID system;
        const wchar_t* code;
        const wchar_t* face = L"Arial";
        bool rightToLeft = false;
    } cases[] = {
        {kEnglish, L"EN"},
        {0x0C0C, L"FRA"},
        {0x041B, L"CZH"},
        {0x0804, L"SC", L"\u5B8B\u4F53"},
        {0x1004, L"SC", L"\u5B8B\u4F53"},
        {0x0C04, L"TC", L"\u65B0\u7D30\u660E\u9AD4"},
        {0x1404, L"EN"},
        {0x0411, L"JPN", L"MS UI Gothic"},
        {0x041E, L"TAI", L"Tahoma"},
        {0x040D, L"HEB", L"Arial", true},
        {0x0429, L"PRS", L"Arial", true},
        {0x0407, L"EN"},   // German is built in, but not in this file
        {kKorean, L"EN"},  // built in, so the table has no say
        {0x081D, L"FIN", L"Verdana"},
        {0x041D, L"SWE", L"Georgia"},  // the first entry that fits, not the best
        {0x0420, L"URDU_", L"A face with a ver", true},
        {0x0408, L"EN"},  // listed behind a gap in the numbers
    };
    // A LANGID holds the primary language in its low ten bits and the sublanguage above them.
    // 0x081D is Swedish with sublanguage 2 and takes entry 1, FIN. 0x041D has sublanguage 1, so it
    // passes entry 1 and stops at entry 2 before reaching the exact entry 3. The long code and
    // face come out cut to 5 and 17 characters.
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.system);
        const CLanguage language = Loaded(expected.system);
        EXPECT_EQ(language.GetText("Code"), expected.code);
        EXPECT_EQ(FaceOf(language), expected.face);
        EXPECT_EQ(language.IsRightToLeft(), expected.rightToLeft);
    }
}

TEST_F(Language, TheBrandFileForcesALanguageEvenWithoutTexts) {
    // NONE names no known language, so the system's stays, and the direction flag is then ignored
    // too.
    m_brand.Write("[General]\r\nLang=NONE\r\nLangRightToLeft=1\r\n");
    EXPECT_EQ(Loaded(kFrench).GetText("Code"), L"FRA");
    EXPECT_FALSE(Loaded(kFrench).IsRightToLeft());

    m_brand.Write("[General]\r\nLang=JPN\r\nLangRightToLeft=1\r\n\r\n");
    EXPECT_EQ(Loaded(kFrench).GetText("Code"), L"JPN");
    // With no texts left, the face and the direction still follow the brand file.
    m_file.Write("");
    EXPECT_EQ(FaceOf(Loaded(kFrench)), L"MS UI Gothic");
    EXPECT_TRUE(Loaded(kFrench).IsRightToLeft());
}

TEST_F(Language, FallsBackToTheFilesEnglishAndThenTheCallers) {
    // The lookup goes from FRA to EN to the caller's own text, and an empty element counts as
    // missing: B is empty in FRA and gives b, D is empty in EN and gives own.
    m_file.Write(
        "\xEF\xBB\xBF<R> <!-- EN --> <EN><A>a</A><B>b</B><C xml:space='preserve'>c </C><D/></EN>"
        "<FRA><A>\xC3\xA9 &amp; \xE4\xB8\xAD</A><B></B></FRA></R>");
    CLanguage language = Loaded(kFrench);
    // The first load stands: a later call returns true and keeps the texts.
    EXPECT_TRUE(language.Load(L"no second load"));
    EXPECT_EQ(language.GetText("A", L"own"), L"\u00E9 & \u4E2D");
    EXPECT_EQ(language.GetText("B", L"own"), L"b");
    EXPECT_EQ(language.GetText("C", L"own"), L"c ");
    EXPECT_EQ(language.GetText("D", L"own"), L"own");
    EXPECT_EQ(language.GetText("E", nullptr), L"");
}

TEST_F(Language, AMissingOrMalformedFileGivesTheEnglishTexts) {
    for (const char* content :
         {"", "not XML", "<R><EN><Code>cut off</Code></EN>", static_cast<const char*>(nullptr)}) {
        content ? m_file.Write(content) : void(DeleteFileW(m_file.Path().c_str()));
        // Has to exist before the load, so that the trace of the failure is caught.
        const harness::Traces traces;
        const CLanguage language = Loaded(kEnglish);
        EXPECT_FALSE(language.IsLoaded());
        EXPECT_EQ(language.GetText("Code", L"own"), L"own");
        EXPECT_EQ(traces.Count("Failed to load(" + Narrow(m_file.Path()) + ") : "), 1);
    }
}

TEST_F(Language, LeavesAThreadsComAsItWasAndOutlivesTheThread) {
    constexpr int kNoCom = -1;
    // Tells the thread's apartment type, or -1 when the query fails because COM is not initialised
    // there.
    const auto apartment = [] {
        APTTYPE type{};
        APTTYPEQUALIFIER qualifier{};
        return SUCCEEDED(CoGetApartmentType(&type, &qualifier)) ? int{type} : kNoCom;
    };
    for (const int mode : {kNoCom, int{COINIT_APARTMENTTHREADED}, int{COINIT_MULTITHREADED}}) {
        SCOPED_TRACE(mode);
        CLanguage language(kFrench, m_brand.Path());
        // COM's state belongs to a thread, so each mode gets a new one. A CoInitializeEx left
        // unbalanced by Load would still show after the test's own CoUninitialize. The text is
        // read once the thread is gone.
        std::thread([&] {
            if (mode != kNoCom) CoInitializeEx(nullptr, mode);
            const int before = apartment();
            language.Load(m_file.Path());
            EXPECT_EQ(apartment(), before);
            if (mode != kNoCom) CoUninitialize();
            EXPECT_EQ(apartment(), kNoCom);
        }).join();
        EXPECT_EQ(language.GetText("Code"), L"FRA");
    }
}

TEST_F(Language, LoadsTheShippedFileOverAndOverWithoutLeaks) {
    EXPECT_TRUE(harness::LeaksNothing(50, [] {
        CLanguage language;
        language.Load();
        EXPECT_EQ(language.GetText("IDS_Apply_All"), L"Apply All");
    }));
}

}  // namespace
}  // namespace orbilens
