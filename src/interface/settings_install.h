#pragma once

#include <string>

#include "support/host_identity.h"

namespace orbilens {

// Gives the settings folder the files that ship beside the library, unless it has its own already, and
// writes into both the name under which this host's shared block is to be found.
// Returns the name of the host's shared block, which it notes in them.
std::string InstallSettingsFiles(const HostIdentity& host);

}  // namespace orbilens
