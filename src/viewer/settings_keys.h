// The keys of a camera's view state. The writer and the reader walk the same tables.
#pragma once

#include <string>

#include "render/view_state.h"
#include "support/ini_file.h"
#include "viewer/resolution_families.h"

namespace orbilens {

// A key that is missing takes its value from `fallback`.
void WriteLensKeys(const IniSection& section, const std::string& prefix, const LensCircle& circle);
LensCircle ReadLensKeys(const IniSection& section, const std::string& prefix, const LensCircle& fallback);

// Where each view looks, in the form of the viewer's path.
void WriteViewKeys(const IniSection& section, const KeyPrefixes& prefixes, const ViewState& view);
void ReadViewKeys(const IniSection& section, const KeyPrefixes& prefixes, ViewState& view);

// The same for the single view alone, as a guard-tour preset keeps it.
void WriteSingleViewKeys(const IniSection& section, const KeyPrefixes& prefixes, const ViewState& view);
FEGPUView ReadSingleGpuView(const IniSection& section, const std::string& prefix, FEGPUView fallback);

// The mode, the mount and the options.
void WriteOptionKeys(const IniSection& camera, const IniSection& global, const ViewState& view);
void ReadOptionKeys(const IniSection& camera, const IniSection& global, ViewState& view);

// Copies what ReadViewKeys and ReadOptionKeys fill in, and nothing else.
void CopyStoredState(const ViewState& from, ViewState& to);

}  // namespace orbilens
