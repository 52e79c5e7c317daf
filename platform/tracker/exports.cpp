// The plug-in has no thread of its own: a strip is reported on from inside the call that brings it.
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "tracker/exclusive.h"
#include "tracker/process_unit.h"
#include "tracker/settings.h"
#include "tracker/setup_dialog.h"
#include "tracker/trevisant.h"

namespace trevisant {
namespace {

// Any other mount value makes the strip a ring, whose left and right edges meet.
constexpr int kWallMount = 1;

// Objects by the number of their unit. One that is in use outlives its removal.
template <typename Object>
class ByUnit {
public:
    // The lock covers only the lookup. The caller gets its own reference and works on the object
    // unlocked, so a long Process or Run does not hold up other calls. An unknown unit gives null.
    std::shared_ptr<Object> Find(int unit) {
        const Exclusive lock(m_lock);
        const auto found = m_objects.find(unit);
        return found == m_objects.end() ? nullptr : found->second;
    }
    void Put(int unit, std::shared_ptr<Object> object) {
        const Exclusive lock(m_lock);
        // Replaces an earlier object of the same number; a call that still holds that one finishes
        // with it.
        m_objects[unit] = std::move(object);
    }
    void Remove(int unit) {
        const Exclusive lock(m_lock);
        m_objects.erase(unit);
    }
    void Clear() {
        const Exclusive lock(m_lock);
        m_objects.clear();
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::map<int, std::shared_ptr<Object>> m_objects;
};

ByUnit<ProcessUnit> g_units;
ByUnit<SetupDialog> g_dialogs;
std::atomic<ParentCallback> g_pfnParent = nullptr;
std::atomic<ReportCallback> g_pfnReport = nullptr;

SRWLOCK g_appNameLock = SRWLOCK_INIT;
std::string g_strAppName;

UnitSettings SettingsOf(int unit) {
    const Exclusive lock(g_appNameLock);
    // The result is built before the lock is released, so SetAppName cannot change the name while
    // it is being read.
    return {g_strAppName, unit};
}

bool IsStrip(const BYTE* pixels, int width, int height) {
    return pixels && orbilens::IsValidImageSize({width, height});
}

// A call that runs out of memory is lost; no exception may reach the caller.
template <typename Body>
void Contain(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
        OutputDebugStringA("Trevisant: a call failed");
    }
}

}  // namespace

void Initialize() {
    // Callbacks, units and the name are cleared here, so they have to be set after this call.
    Terminate();
}

void Terminate() {
    g_pfnParent = nullptr;
    g_pfnReport = nullptr;
    g_units.Clear();
    SetAppName(nullptr);
}

void GetParentHandleSetCallback(ParentCallback callback) {
    g_pfnParent = callback;
}

void TrevisantGetCallback(ReportCallback callback) {
    g_pfnReport = callback;
}

void SetAppName(const char* name) {
    Contain([&] {
        const Exclusive lock(g_appNameLock);
        // Reads at most kAppNameBytes, so a name that fills its buffer needs no terminator. Null
        // empties the name.
        g_strAppName = name ? std::string(name, strnlen(name, kAppNameBytes)) : std::string();
    });
}

void NewProcessUnit(int unit) {
    // The settings are looked up under the current name, so SetAppName has to come first to count
    // here.
    Contain([&] { g_units.Put(unit, std::make_shared<ProcessUnit>(unit, SettingsOf(unit).Sensitivity())); });
}

void DeleteProcessUnit(int unit) {
    g_units.Remove(unit);
}

void SetProcessImage(int unit, const BYTE* strip, int width, int height, int bottomUp, int mount) {
    Contain([&] {
        const auto processUnit = g_units.Find(unit);
        if (!processUnit || !IsStrip(strip, width, height)) return;
        const Report report =
            processUnit->Process({{strip, width, height}, bottomUp != 0, mount != kWallMount});
        // Loaded once, so that the check and the call see the same pointer even if another thread
        // clears it in between. The report is a local, gone soon after the callback returns.
        if (const ReportCallback callback = g_pfnReport) callback(&report);
    });
}

void SelectSpecificTarget(int unit, int x, int y, int width, int height) {
    if (const auto processUnit = g_units.Find(unit)) processUnit->Select({x, y}, {width, height});
}

int OpenSetupDialog(int unit) {
    // Stays false if the body throws before Run has answered.
    bool changed = false;
    Contain([&] {
        HWND parent = nullptr;
        if (const ParentCallback callback = g_pfnParent) callback(&parent);
        const auto dialog = std::make_shared<SetupDialog>(SettingsOf(unit));
        // Registered before Run, so that SetDialogImage can find the dialog while it is open.
        g_dialogs.Put(unit, dialog);
        changed = dialog->Run(parent);
        g_dialogs.Remove(unit);
    });
    return changed;
}

void SetDialogImage(int unit, const BYTE* strip, int width, int height, int bottomUp) {
    Contain([&] {
        const auto dialog = g_dialogs.Find(unit);
        if (dialog && IsStrip(strip, width, height))
            dialog->SetImage({{strip, width, height}, bottomUp != 0});
    });
}

}  // namespace trevisant
