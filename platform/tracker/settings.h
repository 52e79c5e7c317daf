#pragma once

#include <string>

namespace trevisant {

// What is kept for one unit of one host. It lives in a file, since the set-up dialog and the unit may run
// in different processes.
class UnitSettings {
public:
    UnitSettings(const std::string& appName, int unit);

    int Sensitivity() const;
    [[nodiscard]] bool SetSensitivity(int sensitivity) const;

private:
    std::wstring m_strFolder;
    std::wstring m_strSection;
};

}  // namespace trevisant
