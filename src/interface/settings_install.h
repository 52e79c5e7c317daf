#pragma once

#include "support/host_identity.h"

namespace orbilens {

// Gives the settings folder the files that ship beside the library, unless it has its own already, and
// writes into both the name under which this host's shared block is to be found.
void InstallSettingsFiles(const HostIdentity& host);

}  // namespace orbilens
