#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "support/handles.h"
#include "support/module.h"

namespace orbilens {

// The texts, font and reading direction of the user's language.
//
// The language is the system's, if that is built in or listed in the language file; the brand file can
// force another. Only Load changes the object, so afterwards any number of threads may use it.
class CLanguage {
public:
    CLanguage() : CLanguage(GetSystemDefaultLangID(), g_strWinDir + L"ZANBRAND.INI") {}
    CLanguage(LANGID systemLanguage, std::wstring brandFile);

    // Reads the language file, unless one is loaded already. COM may be in any state on the calling thread.
    bool Load(const std::wstring& path);
    bool Load() { return Load(g_strModulePath + L"Orbilens.xml"); }
    bool IsLoaded() const { return m_bLoaded; }

    // The file's text in the language, else its English one, else nothing or `english`.
    std::wstring GetText(const char* key) const;
    std::wstring GetText(const char* key, const wchar_t* english) const;

    bool IsRightToLeft() const { return m_bRightToLeft; }
    bool IsRussian() const { return m_strCode == L"RUS"; }

    // Good until this object goes, or loads.
    HFONT Font() const { return m_font.get(); }

private:
    using Texts = std::map<std::wstring, std::wstring>;

    void SelectFromLanguageTable(const Texts& table);
    void ApplyBrand();

    const LANGID m_systemLanguage;
    const std::wstring m_strBrandFile;
    std::wstring m_strCode;  // the language's element in the file
    bool m_bRightToLeft = false;
    UniqueFont m_font;
    bool m_bLoaded = false;
    Texts m_texts;
};

}  // namespace orbilens
