#include "viewer/tracking/tracking_plugin.h"

#include <utility>

#include "support/lock.h"
#include "support/module.h"
#include "support/trace.h"
#include "viewer/menu/host_menu.h"

namespace orbilens {
namespace {

constexpr int kBottomUp = 1;

// Guards loading, terminating, and the claims on the units.
CriticalSection g_csTrackPlugin{LockRank::TrackPlugin};
Guarded<std::weak_ptr<TrackingPlugin>> g_pPlugin;

void __cdecl TrackingGetParentHandle(HWND* parent) {
    if (parent) *parent = g_pMenuViewer;
}

}  // namespace

void TrackingPlugin::LoadTrackingPlugin(int nCam) {
    const Lock lock(g_csTrackPlugin);
    std::shared_ptr<TrackingPlugin> plugin = Get();
    if (!plugin) {
        const std::wstring file = g_strModulePath + L"Trevisant_FishEye.dll";
        UniqueModule module(LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
        EntryPoints entry{};
        if (!entry.ResolveIn(module.get())) return;
        plugin.reset(new TrackingPlugin(std::move(module), entry));
        *g_pPlugin.Edit() = plugin;
        Trace("Zorim___Obj_SetCallBack__nCam=%d", nCam);
    }
    plugin->m_pSelf = plugin;
    g_bTrackerNotLoaded = false;
}

void TrackingPlugin::Release() {
    const Lock lock(g_csTrackPlugin);
    g_bTrackerNotLoaded = true;
    if (const auto plugin = Get()) plugin->m_pSelf.reset();
}

std::shared_ptr<TrackingPlugin> TrackingPlugin::Get() {
    return g_pPlugin.Edit()->lock();
}

TrackingPlugin::TrackingPlugin(UniqueModule module, const EntryPoints& entry)
    : m_hModule(std::move(module)), m_entry(entry) {
    OpenTrackResults();
    m_entry.Initialize();
    m_entry.GetParentHandleSetCallback(&TrackingGetParentHandle);
    m_entry.TrevisantGetCallback(&TrackingOnTargets);
}

TrackingPlugin::~TrackingPlugin() {
    const Lock lock(g_csTrackPlugin);
    CloseTrackResults();
    m_entry.Terminate();
    Trace("Zorim_TrackTerminate");
}

void TrackingPlugin::SetAppName(std::string_view identifier) const {
    // One byte more than the field, for a plug-in that looks for a zero.
    char field[trevisant::kAppNameBytes + 1] = {};
    identifier.copy(field, trevisant::kAppNameBytes);
    m_entry.SetAppName(field);
}

void TrackingPlugin::ClaimUnit(int unit) {
    const Lock lock(g_csTrackPlugin);
    if (m_nClaims.at(unit)++ > 0) return;
    ForgetTarget(unit);
    m_entry.NewProcessUnit(unit);
}

void TrackingPlugin::ReleaseUnit(int unit) {
    const Lock lock(g_csTrackPlugin);
    if (--m_nClaims.at(unit) > 0) return;
    m_entry.DeleteProcessUnit(unit);
    ForgetTarget(unit);
}

void TrackingPlugin::RenewUnit(int unit) const {
    const Lock lock(g_csTrackPlugin);
    m_entry.DeleteProcessUnit(unit);
    ForgetTarget(unit);
    m_entry.NewProcessUnit(unit);
}

void TrackingPlugin::SetProcessImage(int unit, ConstRgbView strip, Mount mount) const {
    m_entry.SetProcessImage(unit, strip.pixels, strip.width, strip.height, kBottomUp,
                            static_cast<int>(mount));
}

void TrackingPlugin::SetDialogImage(int unit, ConstRgbView strip) const {
    m_entry.SetDialogImage(unit, strip.pixels, strip.width, strip.height, kBottomUp);
}

void TrackingPlugin::SelectSpecificTarget(int unit, Point point, Size strip) const {
    m_entry.SelectSpecificTarget(unit, point.x, point.y, strip.width, strip.height);
}

bool TrackingPlugin::OpenSetupDialog(int unit) const {
    return m_entry.OpenSetupDialog(unit) != 0;
}

bool TrackingPlugin::EntryPoints::ResolveIn(HMODULE module) {
    return Resolve(module, "Initialize", Initialize) && Resolve(module, "Terminate", Terminate) &&
           Resolve(module, "GetParentHandleSetCallback", GetParentHandleSetCallback) &&
           Resolve(module, "TrevisantGetCallback", TrevisantGetCallback) &&
           Resolve(module, "SetAppName", SetAppName) && Resolve(module, "NewProcessUnit", NewProcessUnit) &&
           Resolve(module, "DeleteProcessUnit", DeleteProcessUnit) &&
           Resolve(module, "SetProcessImage", SetProcessImage) &&
           Resolve(module, "SetDialogImage", SetDialogImage) &&
           Resolve(module, "SelectSpecificTarget", SelectSpecificTarget) &&
           Resolve(module, "OpenSetupDialog", OpenSetupDialog);
}

}  // namespace orbilens
