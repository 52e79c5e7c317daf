#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "settings_file.h"

namespace host {

// The memory through which the library has partner processes render the cameras that do not fit into this
// one. A host creates it before it opens a camera, and keeps it until the library is released.
class SharedBlock {
public:
    explicit SharedBlock(const HostNames& names);

private:
    std::unique_ptr<void, decltype(&CloseHandle)> m_mapping{nullptr, CloseHandle};
};

// Uses up address space for as long as it lives, as a real host's decoders and recordings would.
class Ballast {
public:
    explicit Ballast(bool wanted);
    Ballast(const Ballast&) = delete;
    ~Ballast();

private:
    std::vector<void*> m_chunks;
};

}  // namespace host
