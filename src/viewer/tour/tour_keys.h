// The keys of a camera's guard-tour section. All of them begin with "GTP_".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render/view_state.h"
#include "support/ini_file.h"
#include "support/language.h"
#include "viewer/tour/tour_plan.h"

namespace orbilens {

// Whether the file can hold this name, as a value and as a part of a key, and give it back unchanged.
bool IsStorablePresetName(std::wstring_view name);

// The file does not tell upper from lower case in a key, so such presets would have one position.
bool ShareTheirKeys(std::string_view name, std::string_view other);

// The name of the first preset, which always exists.
std::string HomePresetName(const CLanguage& language);

std::vector<FEGTPItem> ReadTourList(const IniSection& section);
void WriteTourList(const IniSection& section, const std::vector<FEGTPItem>& tour);

// The presets' names and their own dwell times. A name that is missing is `defaultName`.
std::vector<FEGTPItem> ReadPresetList(const IniSection& section, std::string_view defaultName);
void WritePresetList(const IniSection& section, const std::vector<FEGTPItem>& presets);

bool ReadTourEnabled(const IniSection& section);
void WriteTourEnabled(const IniSection& section, bool enabled);

// Where a preset looks. What is written is the single view of `view`, in the form of the viewer's path;
// only the graphics card's form is ever read.
FEGPUView ReadPresetPosition(const IniSection& section, const std::string& name, const ViewState& view);
void WritePresetPosition(const IniSection& section, const std::string& name, const ViewState& view);

}  // namespace orbilens
