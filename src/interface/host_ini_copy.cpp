#include "interface/host_ini_copy.h"

#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "support/settings_file.h"
#include "support/trace.h"

namespace orbilens {
namespace {

// Each call on a section takes the longer the more sections its file has, so a file that a careless host
// has filled must not keep the host waiting: the copy sees only the sections whose names fit into this many
// characters.
constexpr DWORD kSectionNamesRoom = 32768;

// A section's name, cut behind its last "m": "Host_Cam" and 5. What is no number counts as 0.
struct SectionName {
    explicit SectionName(const std::string& name)
        : stem(name.substr(0, name.rfind('m') + 1)),
          number(std::strtol(name.c_str() + stem.size(), nullptr, 10)) {}

    std::string stem;
    int64_t number;
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string DestinationName(const std::string& source, const std::string& srcHost,
                            const std::string& dstHost) {
    const SectionName name(source);
    return ReplaceAll(name.stem, srcHost, dstHost) + std::to_string(name.number + kFirstPlaybackCamera);
}

// The section of the source file that a section of the destination stands for.
std::string SourceName(std::string destination, const std::string& srcHost, const std::string& dstHost) {
    if (const SectionName name(destination); name.number >= kFirstPlaybackCamera) {
        destination = name.stem + std::to_string(name.number - kFirstPlaybackCamera);
    }
    return ReplaceAll(destination, dstHost, srcHost);
}

bool HaveSameStream(const IniSection& a, const IniSection& b) {
    return a.GetInt("LastSettingnW", 0) == b.GetInt("LastSettingnW", 0) &&
           a.GetInt("LastSettingnH", 0) == b.GetInt("LastSettingnH", 0);
}

}  // namespace

void CopyHostIniSections(const std::string& srcHost, const std::string& dstHost, bool overwrite) {
    if (!IsSafeHostName(srcHost) || !IsSafeHostName(dstHost)) return Trace("Zorim__SetInfo_HostName_Refused");
    const std::wstring srcPath = CameraSettingsIni({srcHost}).Path();
    const std::wstring dstPath = CameraSettingsIni({dstHost}).Path();

    // The destination's section for each source section that it has one for: the first in its file.
    std::unordered_map<std::string, std::string> known;
    for (const std::string& name : IniSectionNames(dstPath, kSectionNamesRoom)) {
        known.emplace(SourceName(name, srcHost, dstHost), name);
    }
    for (const std::string& name : IniSectionNames(srcPath, kSectionNamesRoom)) {
        const IniSection source(srcPath, name);
        const auto found = known.find(name);
        if (!overwrite && found != known.end() && HaveSameStream(source, {dstPath, found->second})) continue;
        IniSection(dstPath, DestinationName(name, srcHost, dstHost)).ReplaceWith(source);
    }
}

}  // namespace orbilens
