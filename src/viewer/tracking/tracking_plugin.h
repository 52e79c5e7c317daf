#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string_view>

#include "render/core/image.h"
#include "render/core/view_types.h"
#include "support/handles.h"
#include "tracker/trevisant.h"
#include "viewer/tracking/track_results.h"

namespace orbilens {

// While this is set, no menu offers tracking.
inline std::atomic<bool> g_bTrackerNotLoaded = true;

// The optional plug-in, loaded and initialised. It is foreign code that may call back at any time, so it is
// never called with a leaf lock held. It is terminated when the last component object has gone and nobody
// holds it any more: a host may release the library under the plug-in's own dialog.
class TrackingPlugin {
public:
    // Loads the plug-in unless that has been done. It may be missing, or lack an entry point.
    static void LoadTrackingPlugin(int nCam);
    // For the last component object.
    static void Release();
    // Null while there is none.
    static std::shared_ptr<TrackingPlugin> Get();

    ~TrackingPlugin();

    void SetAppName(std::string_view identifier) const;

    // Viewers of different component objects can have the same camera number, and so the same units. A unit
    // is deleted when the last viewer that has claimed it lets go.
    void ClaimUnit(int unit);
    void ReleaseUnit(int unit);
    // Has a claimed unit start afresh, with the settings that it has now.
    void RenewUnit(int unit) const;

    // Strips have their bottom row first.
    void SetProcessImage(int unit, ConstRgbView strip, Mount mount) const;
    void SetDialogImage(int unit, ConstRgbView strip) const;
    void SelectSpecificTarget(int unit, Point point, Size strip) const;
    // Modal. Returns whether the settings have changed.
    bool OpenSetupDialog(int unit) const;

private:
    struct EntryPoints {
        decltype(&trevisant::Initialize) Initialize;
        decltype(&trevisant::Terminate) Terminate;
        decltype(&trevisant::GetParentHandleSetCallback) GetParentHandleSetCallback;
        decltype(&trevisant::TrevisantGetCallback) TrevisantGetCallback;
        decltype(&trevisant::SetAppName) SetAppName;
        decltype(&trevisant::NewProcessUnit) NewProcessUnit;
        decltype(&trevisant::DeleteProcessUnit) DeleteProcessUnit;
        decltype(&trevisant::SetProcessImage) SetProcessImage;
        decltype(&trevisant::SetDialogImage) SetDialogImage;
        decltype(&trevisant::SelectSpecificTarget) SelectSpecificTarget;
        decltype(&trevisant::OpenSetupDialog) OpenSetupDialog;

        bool ResolveIn(HMODULE module);
    };

    TrackingPlugin(UniqueModule module, const EntryPoints& entry);

    const UniqueModule m_hModule;
    const EntryPoints m_entry;
    std::array<int, kTrackUnitCount> m_nClaims{};

    // The library's own hold. A global one would terminate the plug-in under the loader lock if the process
    // ended with cameras open.
    std::shared_ptr<TrackingPlugin> m_pSelf;
};

}  // namespace orbilens
