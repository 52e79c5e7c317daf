#pragma once

#include <atomic>

#include <orbilens/orbilens.h>

#include "support/host_identity.h"
#include "support/lock.h"

namespace orbilens {

// What the host has told one component object about itself.
struct HostState {
    Guarded<HostIdentity> identity;
    std::atomic<CFishEyeCallBack*> m_pFishcallback = nullptr;
    std::atomic<bool> m_bWindowed = true;  // else its viewers are never shown
};

}  // namespace orbilens
