#include "support/language.h"

#include <cwchar>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "support/com_scope.h"
#include "support/ini_file.h"
#include "support/text.h"
#include "support/xml_file.h"

namespace orbilens {
namespace {

constexpr wchar_t kEnglish[] = L"EN";

struct BuiltInLanguage {
    WORD primaryId;
    const wchar_t* code;
    bool rightToLeft = false;
};

// Chinese, which goes by its sub-language, is in FindBuiltIn.
constexpr BuiltInLanguage kBuiltInLanguages[] = {
    {LANG_FRENCH, L"FRA"},        {LANG_GERMAN, L"GEM"},     {LANG_JAPANESE, L"JPN"},
    {LANG_POLISH, L"POL"},        {LANG_PORTUGUESE, L"PTU"}, {LANG_RUSSIAN, L"RUS"},
    {LANG_SPANISH, L"SPN"},       {LANG_KOREAN, kEnglish},   {LANG_ARABIC, L"ARB", true},
    {LANG_HEBREW, L"HEB", true},  {LANG_HUNGARIAN, L"HUN"},  {LANG_ITALIAN, L"ITA"},
    {LANG_CZECH, L"CZH"},         {LANG_SLOVAK, L"CZH"},     {LANG_DANISH, L"DAN"},
    {LANG_THAI, L"TAI"},          {LANG_DUTCH, L"NLD"},      {LANG_SERBIAN, L"SRL"},
    {LANG_PERSIAN, L"PRS", true},
};

std::optional<BuiltInLanguage> FindBuiltIn(LANGID language) {
    if (PRIMARYLANGID(language) == LANG_CHINESE) {
        switch (SUBLANGID(language)) {
            case SUBLANG_CHINESE_SIMPLIFIED:
            case SUBLANG_CHINESE_SINGAPORE: return {{LANG_CHINESE, L"SC"}};
            case SUBLANG_CHINESE_TRADITIONAL:
            case SUBLANG_CHINESE_HONGKONG: return {{LANG_CHINESE, L"TC"}};
            default: return {{LANG_CHINESE, kEnglish}};
        }
    }
    for (const BuiltInLanguage& builtIn : kBuiltInLanguages) {
        if (builtIn.primaryId == PRIMARYLANGID(language)) return builtIn;
    }
    return std::nullopt;
}

UniqueFont CreateUIFont(const wchar_t* face, BYTE charSet = DEFAULT_CHARSET, int weight = FW_MEDIUM) {
    constexpr int kHeightPixels = 12;
    return UniqueFont(CreateFontW(-kHeightPixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, charSet,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  VARIABLE_PITCH | FF_MODERN, face));
}

UniqueFont CreateFontForCode(std::wstring_view code) {
    if (code == L"SC") return CreateUIFont(L"\u5B8B\u4F53", GB2312_CHARSET);  // SimSun
    if (code == L"TC") return CreateUIFont(L"\u65B0\u7D30\u660E\u9AD4");      // PMingLiU
    if (code == L"JPN") return CreateUIFont(L"MS UI Gothic", SHIFTJIS_CHARSET, FW_LIGHT);
    if (code == L"TAI") return CreateUIFont(L"Tahoma");
    return CreateUIFont(L"Arial");
}

// A language that the language file adds to the built-in ones.
struct LanguageEntry {
    long primaryId;
    long subId;  // 0 for every variant
    std::wstring code;
    std::wstring fontFace;
    bool rightToLeft;
};

std::vector<LanguageEntry> ReadLanguageTable(const TextsByName& table) {
    constexpr int kMaxEntries = 40;
    constexpr size_t kMaxCodeLength = 5;
    constexpr size_t kMaxFaceLength = 17;

    std::vector<LanguageEntry> entries;
    for (int n = 1; n <= kMaxEntries; ++n) {
        const std::wstring suffix = Widen(std::to_string(n));
        if (!table.contains(L"LAN_NAME_" + suffix)) break;
        const auto text = [&](const wchar_t* field) {
            const auto found = table.find(field + suffix);
            return found == table.end() ? std::wstring() : found->second;
        };
        const auto number = [&](const wchar_t* field) {
            return std::wcstol(text(field).c_str(), nullptr, 10);
        };
        entries.push_back({number(L"LAN_OS_PRIID_"), number(L"LAN_OS_SUBID_"),
                           text(L"LAN_XMLID_").substr(0, kMaxCodeLength),
                           text(L"LAN_FONT_").substr(0, kMaxFaceLength), number(L"LAN_RIGHTLEFT_") != 0});
    }
    return entries;
}

}  // namespace

CLanguage::CLanguage(LANGID systemLanguage, std::wstring brandFile)
    : m_systemLanguage(systemLanguage), m_strBrandFile(std::move(brandFile)), m_strCode(kEnglish) {
    if (const auto builtIn = FindBuiltIn(systemLanguage)) {
        m_strCode = builtIn->code;
        m_bRightToLeft = builtIn->rightToLeft;
    }
    m_font = CreateFontForCode(m_strCode);
}

bool CLanguage::Load(const std::wstring& path) {
    if (m_bLoaded) return true;

    const ComScope com(COINIT_MULTITHREADED);
    const XmlElement root = XmlElement::Load(path);
    if (root && !FindBuiltIn(m_systemLanguage)) SelectFromLanguageTable(root.ReadGroup(L"IDS_NEW_LANGUAGE"));
    ApplyBrand();
    if (!root) return false;

    m_texts = root.ReadGroup(m_strCode);
    if (m_strCode != kEnglish) {
        std::erase_if(m_texts, [](const auto& entry) { return entry.second.empty(); });
        m_texts.merge(root.ReadGroup(kEnglish));
    }
    m_bLoaded = true;
    return true;
}

std::wstring CLanguage::GetText(const char* key) const {
    const auto found = m_texts.find(Widen(key));
    return found == m_texts.end() ? std::wstring() : found->second;
}

std::wstring CLanguage::GetText(const char* key, const wchar_t* english) const {
    const std::wstring text = GetText(key);
    return text.empty() && english ? english : text;
}

void CLanguage::SelectFromLanguageTable(const Texts& table) {
    for (const LanguageEntry& entry : ReadLanguageTable(table)) {
        if (entry.primaryId != PRIMARYLANGID(m_systemLanguage)) continue;
        if (entry.subId != 0 && entry.subId != SUBLANGID(m_systemLanguage)) continue;
        m_strCode = entry.code;
        m_bRightToLeft = entry.rightToLeft;
        m_font = CreateUIFont(entry.fontFace.c_str());
        return;
    }
}

void CLanguage::ApplyBrand() {
    const IniSection brand(m_strBrandFile, "General");
    const std::string code = brand.GetString("Lang");
    if (code.empty() || code == "NONE") return;
    m_strCode = Widen(code);
    m_bRightToLeft = brand.GetInt("LangRightToLeft", 0) != 0;
    m_font = CreateFontForCode(m_strCode);
}

}  // namespace orbilens
