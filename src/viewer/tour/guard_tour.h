#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/view_state.h"
#include "viewer/camera_window.h"
#include "viewer/host_link.h"
#include "viewer/tour/tour_plan.h"

namespace orbilens {

class GuardTourDlg;

// Keeps a viewer's presets and leads its single view from one to the next. The processor does not draw the
// single view from the record that a preset sets, so there only the picture-in-picture's marker moves. For
// the window's thread, unless an operation says otherwise.
class GuardTour {
public:
    // `onMoved` has the picture follow the view state. `saveInPartner` has a partner process save its views.
    GuardTour(CameraWindow& window, SharedViewState& state, const HostLink& host,
              std::function<void()> onMoved, std::function<void()> saveInPartner);

    // Sees every message of the viewer. Returns whether it was the tour's alone.
    bool OnMessage(const ui::Message& message);

    // Starts an enabled tour when the single view appears, unless the settings dialog is open, and stops it
    // when that goes.
    void Follow(const ViewState& view);
    // A switch to the single view starts the tour over, even from the single view.
    void OnModeSwitched();

    // Stops the tour and opens the dialog in which it is arranged.
    void OnGuardTourButton();

    // The picture-in-picture marker of each preset that the file lists, in the order that it lists them. May
    // be called on any thread.
    std::vector<Point> ListedMarkers(const CameraSettingsIni& ini, int nCam) const;

private:
    void OnGuardTourPointSet(const std::string& name);
    void OnGuardTourPointDelete(const std::string& name);
    void OnGuardTourGoto(const std::string& name);
    void OnGuardTourEnable(LPARAM order);
    void OnTick();

    void EnterSingleView();
    void LeaveSingleView();
    bool StartsByItself() const;
    void Run(bool run);
    void ShowPreset(size_t index);
    Point MarkerOf(size_t index) const;
    void BeginEditingPresets();
    void PublishPresets();

    void ReadGuardTourList();
    void ReadGuardTourPresets();
    void SaveGuardTourPoint(const std::string& name);
    void WriteGuardTourPoint(const std::string& name);
    IniSection Section() const { return m_host.Ini().GuardTour(m_host.Camera()); }

    CameraWindow& m_window;
    SharedViewState& m_state;
    const HostLink& m_host;
    const std::function<void()> m_onMoved;
    const std::function<void()> m_saveInPartner;

    std::vector<FEGTPParams> m_arrGTPParams;  // Home comes first
    std::atomic<int> m_nPresetCount = 0;
    bool m_bPresetsUnsaved = false;  // the dialog has changed them, and the file may not list them yet
    Guarded<std::vector<FEGTPParams>> m_unsavedPresets;  // a copy of them while that lasts

    std::vector<FEGTPItem> m_GTPList;
    bool m_bGTPEnable = false;
    TourPosition m_position;

    bool m_bInSingleView = false;
    std::weak_ptr<GuardTourDlg> m_pDialog;
};

}  // namespace orbilens
