#include "viewer/tour/tour_keys.h"

#include <windows.h>

#include <algorithm>

#include "support/text.h"
#include "viewer/settings_keys.h"

namespace orbilens {
namespace {

// The two lists have the same form: a count, and for each entry "...<i>_Name" and "...<i>_DTime".
struct ListKeys {
    const char* count;
    const char* entry;
    int defaultCount;
    int defaultDwellSeconds;

    std::string Name(size_t i) const { return entry + std::to_string(i) + "_Name"; }
    std::string Dwell(size_t i) const { return entry + std::to_string(i) + "_DTime"; }
};
constexpr ListKeys kTourKeys{"GTP_Count", "GTP_", 0, 0};
constexpr ListKeys kPresetKeys{"GTP_PresetCount", "GTP_ComboId_", 1, kDefaultDwellSeconds};
constexpr char kEnabledKey[] = "GTP_IsEnable";

std::vector<FEGTPItem> ReadList(const IniSection& section, const ListKeys& keys,
                                std::string_view defaultName) {
    std::vector<FEGTPItem> items(
        std::clamp<int>(section.GetInt(keys.count, keys.defaultCount), 0, kMaxTourItems));
    for (size_t i = 0; i < items.size(); ++i) {
        items[i] = {ToDwellSeconds(section.GetInt(keys.Dwell(i), keys.defaultDwellSeconds)),
                    section.GetString(keys.Name(i), defaultName).substr(0, kMaxPresetNameLength)};
    }
    return items;
}

void WriteList(const IniSection& section, const ListKeys& keys, const std::vector<FEGTPItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        section.SetString(keys.Name(i), items[i].name);
        section.SetInt(keys.Dwell(i), items[i].dwellSeconds);
    }
    section.SetInt(keys.count, static_cast<int>(items.size()));
}

// A position is kept under the width of the source. While that is a smaller stream, it is kept under the
// main stream's as well: it is the same place, and must be found again whichever stream arrives then.
std::vector<KeyPrefixes> PositionPrefixes(const std::string& name, const ViewState& view) {
    const auto prefixesFor = [start = "GTP_" + name + "_"](int width) {
        // Here the width alone decides: every 2048-wide source counts as the 3M sensor.
        const KeyPrefixes family = KeyPrefixesFor({width, kFamily3M.size.height}, 0);
        return KeyPrefixes{.lens = {}, .gpu = start + family.gpu, .cpu = start + family.cpu};
    };
    std::vector prefixes{prefixesFor(view.m_nSrcW)};
    if (view.m_nMainStreamW > view.m_nSrcW) prefixes.push_back(prefixesFor(view.m_nMainStreamW));
    return prefixes;
}

}  // namespace

bool IsStorablePresetName(std::wstring_view name) {
    const std::string stored = Narrow(name);
    if (name.empty() || stored.size() > kMaxPresetNameLength || Widen(stored) != name) return false;
    if (std::ranges::any_of(name, [](wchar_t c) { return c == L'=' || c < L' '; })) return false;

    // A value loses the blanks and the quotation marks around it.
    const bool quoted =
        name.size() > 1 && name.front() == name.back() && (name.front() == L'"' || name.front() == L'\'');
    return !quoted && name.front() != L' ' && name.back() != L' ';
}

bool ShareTheirKeys(std::string_view name, std::string_view other) {
    return lstrcmpiW(Widen(name).c_str(), Widen(other).c_str()) == 0;
}

std::string HomePresetName(const CLanguage& language) {
    const std::wstring name = language.GetText("IDS_Home");
    return IsStorablePresetName(name) ? Narrow(name) : "Home";
}

std::vector<FEGTPItem> ReadTourList(const IniSection& section) {
    return ReadList(section, kTourKeys, {});
}

void WriteTourList(const IniSection& section, const std::vector<FEGTPItem>& tour) {
    WriteList(section, kTourKeys, tour);
}

std::vector<FEGTPItem> ReadPresetList(const IniSection& section, std::string_view defaultName) {
    return ReadList(section, kPresetKeys, defaultName);
}

void WritePresetList(const IniSection& section, const std::vector<FEGTPItem>& presets) {
    WriteList(section, kPresetKeys, presets);
}

bool ReadTourEnabled(const IniSection& section) {
    return section.GetInt(kEnabledKey, 0) != 0;
}

void WriteTourEnabled(const IniSection& section, bool enabled) {
    section.SetInt(kEnabledKey, enabled);
}

FEGPUView ReadPresetPosition(const IniSection& section, const std::string& name, const ViewState& view) {
    FEGPUView position;
    for (const KeyPrefixes& prefixes : PositionPrefixes(name, view))
        position = ReadSingleGpuView(section, prefixes.gpu, position);
    return position;
}

void WritePresetPosition(const IniSection& section, const std::string& name, const ViewState& view) {
    for (const KeyPrefixes& prefixes : PositionPrefixes(name, view))
        WriteSingleViewKeys(section, prefixes, view);
}

}  // namespace orbilens
