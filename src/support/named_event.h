#pragma once

#include "support/handles.h"

namespace orbilens {

// The event that all processes know by `name`; whoever comes first creates it, not signalled.
// A null or empty name gives a private event. Null on failure.
UniqueHandle OpenOrCreateEvent(const char* name, bool manualReset);

}  // namespace orbilens
