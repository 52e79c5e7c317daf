#include "viewer/tour/guard_tour.h"

#include <utility>

#include <orbilens/messages.h>

#include "render/present/setting_dialog_state.h"
#include "support/trace.h"
#include "viewer/panes/pip_points.h"
#include "viewer/tour/guard_tour_dlg.h"
#include "viewer/tour/tour_keys.h"
#include "viewer/tour/tour_messages.h"
#include "viewer/viewer_timers.h"

namespace orbilens {
namespace {

// The viewers have one dialog open between them. It lives as long as its window.
Guarded<std::weak_ptr<GuardTourDlg>> g_dlgGuardTour;

void Close(const std::weak_ptr<GuardTourDlg>& dialog) {
    if (const auto open = dialog.lock()) open->Destroy();
}

// Returns whether there is a settings dialog. It may belong to another thread, which is not waited for.
bool TellSettingDialog(UINT message) {
    const HWND dialog = g_hSettingDlg;
    if (dialog) SendNotifyMessageW(dialog, message, 0, 0);
    return dialog != nullptr;
}

}  // namespace

GuardTour::GuardTour(CameraWindow& window, SharedViewState& state, const HostLink& host,
                     std::function<void()> onMoved, std::function<void()> saveInPartner)
    : m_window(window),
      m_state(state),
      m_host(host),
      m_onMoved(std::move(onMoved)),
      m_saveInPartner(std::move(saveInPartner)) {}

bool GuardTour::OnMessage(const ui::Message& message) {
    switch (message.id) {
        case WM_FE_GTP_SET: OnGuardTourPointSet(g_strGTPName.Get()); return true;
        case WM_FE_GTP_DELETE: OnGuardTourPointDelete(g_strGTPName.Get()); return true;
        case WM_FE_GTP_GOTO: OnGuardTourGoto(g_strGTPName.Get()); return true;
        case WM_FE_GUARDTOUR_ENABLE: OnGuardTourEnable(message.lParam); return true;
        case WM_TIMER:
            if (message.wParam != kGuardTourTimer.id) return false;
            OnTick();
            return true;
        case WM_DESTROY:
            // The dialog belongs to the host's top-level window, which stays.
            Close(m_pDialog);
            return false;
        default: return false;
    }
}

void GuardTour::Follow(const ViewState& view) {
    // The presets cannot be read before the width of the camera's stream is known.
    const bool single = view.m_nModeCode == ViewMode::Single && !view.bPPTZGroup && view.m_nLastSettingW > 0;
    if (single == std::exchange(m_bInSingleView, single)) return;
    single ? EnterSingleView() : LeaveSingleView();
}

void GuardTour::OnModeSwitched() {
    const ViewState view = m_state.Get();
    m_bInSingleView = false;
    view.m_nModeCode == ViewMode::Single ? Follow(view) : LeaveSingleView();
}

void GuardTour::OnGuardTourButton() {
    Run(false);
    if (TellSettingDialog(WM_FE_SHOW_GUARDTOUR)) return;

    const auto dialog = std::make_shared<GuardTourDlg>(m_window.Handle(), m_host.Identity(), m_host.Camera());
    const auto previous = std::exchange(*g_dlgGuardTour.Edit(), dialog);
    Close(previous);
    m_pDialog = dialog;
    if (!m_window.Handle() || !dialog->Create(m_window.Handle())) return;
    dialog->CentreOn(GetAncestor(m_window.Handle(), GA_ROOT));
    ShowWindow(dialog->Handle(), SW_SHOW);
}

void GuardTour::OnGuardTourPointSet(const std::string& name) {
    BeginEditingPresets();
    if (m_arrGTPParams.empty()) {
        const std::string home = HomePresetName(m_window.Language());
        m_arrGTPParams.push_back({home, {}});
        if (name != home) SaveGuardTourPoint(home);
    }
    const FEGTPParams preset{name, m_state.Get().m_GpuViews[kGpuSingle], g_ptPipCanvas.Get()};
    if (const auto index = FindByName(m_arrGTPParams, name)) {
        m_arrGTPParams[*index] = preset;
    } else {
        m_arrGTPParams.push_back(preset);
    }
    PublishPresets();
    SaveGuardTourPoint(name);
}

void GuardTour::OnGuardTourPointDelete(const std::string& name) {
    const auto index = FindByName(m_arrGTPParams, name);
    if (!index) return;
    BeginEditingPresets();
    m_arrGTPParams.erase(m_arrGTPParams.begin() + static_cast<ptrdiff_t>(*index));
    PublishPresets();
}

void GuardTour::OnGuardTourGoto(const std::string& name) {
    if (const auto index = FindByName(m_arrGTPParams, name)) ShowPreset(*index);
}

// Whoever sends this has saved the presets, or has given up what they did to them.
void GuardTour::OnGuardTourEnable(LPARAM order) {
    ReadGuardTourPresets();
    ReadGuardTourList();
    Run(order == kStartTour || (order == kStartTourIfEnabled && StartsByItself()));
}

void GuardTour::OnTick() {
    if (const auto preset = StepTour(m_position, m_GTPList, m_arrGTPParams)) ShowPreset(*preset);
}

void GuardTour::EnterSingleView() {
    if (!m_bPresetsUnsaved) ReadGuardTourPresets();
    ReadGuardTourList();
    Run(StartsByItself());
}

// While the settings dialog is open its user arranges the presets, and an enabled tour waits for its end.
bool GuardTour::StartsByItself() const {
    return m_bGTPEnable && !g_bSettingDlgOpen;
}

void GuardTour::LeaveSingleView() {
    Run(false);
    TellSettingDialog(WM_FE_HIDE_GUARDTOUR);
}

void GuardTour::Run(bool run) {
    if (!run) return kGuardTourTimer.Stop(m_window.Handle());
    m_position.m_nGTPIndex = 0;
    m_position.m_nGTPElapsed = 0;
    kGuardTourTimer.Start(m_window.Handle());
}

void GuardTour::ShowPreset(size_t index) {
    const FEGPUView& preset = m_arrGTPParams[index].view;
    const Point marker = MarkerOf(index);
    {
        const auto view = m_state.Edit();
        FEGPUView& single = view->m_GpuViews[kGpuSingle];
        single.pan = preset.pan;
        single.tilt = preset.tilt;
        single.zoom = preset.zoom;
        view->m_ptMarkerCanvas = marker;
    }
    m_onMoved();
}

Point GuardTour::MarkerOf(size_t index) const {
    return m_bPresetsUnsaved ? m_arrGTPParams[index].marker
                             : g_PipPresetPoints.Get(m_host.Camera(), static_cast<int>(index));
}

// g_PipPresetPoints may be saved at any moment, so it keeps to the order of the file's list. Until that list
// is read again, each preset carries its own marker.
void GuardTour::BeginEditingPresets() {
    for (size_t i = 0; i < m_arrGTPParams.size(); ++i) m_arrGTPParams[i].marker = MarkerOf(i);
    m_bPresetsUnsaved = true;
}

void GuardTour::ReadGuardTourList() {
    const IniSection section = Section();
    m_GTPList = ReadTourList(section);
    m_bGTPEnable = ReadTourEnabled(section);
}

void GuardTour::ReadGuardTourPresets() {
    const int nCam = m_host.Camera();
    for (int i = 0; const Point marker : ListedMarkers(m_host.Ini(), nCam))
        g_PipPresetPoints.Set(nCam, i++, marker);

    const IniSection section = Section();
    const ViewState view = m_state.Get();
    m_arrGTPParams.clear();
    for (const FEGTPItem& preset : ReadPresetList(section, HomePresetName(m_window.Language())))
        m_arrGTPParams.push_back({preset.name, ReadPresetPosition(section, preset.name, view)});
    m_nPresetCount = static_cast<int>(m_arrGTPParams.size());
    m_bPresetsUnsaved = false;
    PublishPresets();
}

void GuardTour::PublishPresets() {
    *m_unsavedPresets.Edit() = m_bPresetsUnsaved ? m_arrGTPParams : std::vector<FEGTPParams>{};
}

// The dialog saves its list when it likes, even during a demo, and the viewer may hear nothing of it. So
// the markers of changed presets go with the names that the file lists now.
std::vector<Point> GuardTour::ListedMarkers(const CameraSettingsIni& ini, int nCam) const {
    const std::vector<FEGTPParams> unsaved = m_unsavedPresets.Get();
    std::vector<Point> markers;
    if (unsaved.empty()) {
        for (int i = 0; i < m_nPresetCount; ++i) markers.push_back(g_PipPresetPoints.Get(nCam, i));
        return markers;
    }
    const std::vector<FEGTPItem> listed = ReadPresetList(ini.GuardTour(nCam), {});
    for (int i = 0; const FEGTPItem& preset : listed) {
        const auto changed = FindByName(unsaved, preset.name);
        markers.push_back(changed ? unsaved[*changed].marker : g_PipPresetPoints.Get(nCam, i));
        ++i;
    }
    return markers;
}

void GuardTour::SaveGuardTourPoint(const std::string& name) {
    WriteGuardTourPoint(name);
    Trace("Zorim_WriteToIni_WriteToIni_GTP");
}

void GuardTour::WriteGuardTourPoint(const std::string& name) {
    const ViewState view = m_state.Get();
    if (!view.m_bSetUp || view.m_LensCircle.u <= 0) return;
    // Only the partner process knows where its view looks.
    if (view.m_bServedByPartner) return m_saveInPartner();
    WritePresetPosition(Section(), name, view);
}

}  // namespace orbilens
