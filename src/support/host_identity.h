#pragma once

#include <string>
#include <string_view>

namespace orbilens {

// Host programs that are treated apart, by their identifier or its beginning.
constexpr std::string_view kControlCentreHost = "Brakonel";
constexpr std::string_view kEdgeRecorderHost = "Lumitrax";
constexpr std::string_view kPlaybackHost = "Korvelian";
constexpr std::string_view kMainProgramHost = "Dovrenta";

// The playback program numbers its cameras from here.
constexpr int kFirstPlaybackCamera = 512;

// Whether the identifier is that of any of the three playback programs.
bool IsPlaybackHost(std::string_view identifier);

// An identifier becomes part of a file name, so it must not be able to name another folder or stream.
bool IsSafeHostName(std::string_view identifier);

// The two names by which a host makes itself known.
struct HostIdentity {
    std::string m_strHostName;
    std::string m_strHostSuffix;

    bool StartsWith(std::string_view prefix) const { return m_strHostName.starts_with(prefix); }
    bool IsPlayback() const { return IsPlaybackHost(m_strHostName); }
    // These programs want every frame shown, however small, and send empty ones between recordings.
    bool ShowsEveryFrame() const { return StartsWith("Korve"); }
    // These programs get their viewers hidden, and shown once they have placed them.
    bool PlacesBeforeShowing() const { return StartsWith("Fenwo") || StartsWith("Pontu"); }

    // A host without a name is answered from the main program's settings.
    HostIdentity OrMainProgram() const {
        return m_strHostName.empty() ? HostIdentity{std::string(kMainProgramHost), m_strHostSuffix} : *this;
    }
};

}  // namespace orbilens
