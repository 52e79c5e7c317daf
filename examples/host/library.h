#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include <orbilens/orbilens.h>

namespace host {

// What the library knows a host by. The identifier names the settings file; both name its sections.
struct HostNames {
    std::string identifier;
    std::string suffix;
};

// Orbilens.dll, loaded from the program's folder, and its component object, ready to open cameras.
class Library {
public:
    // The callback must outlive the library.
    Library(const HostNames& names, CFishEyeCallBack& callback);

    IFishEye& FishEye() const { return *m_fishEye; }

private:
    std::unique_ptr<HINSTANCE__, decltype(&FreeLibrary)> m_module;
    std::unique_ptr<IFishEye, decltype(&IFishEye_Release)> m_fishEye;
};

}  // namespace host
