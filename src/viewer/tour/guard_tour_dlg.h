#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/host_identity.h"
#include "support/ini_file.h"
#include "support/localized_dialog.h"
#include "viewer/tour/tour_plan.h"

namespace orbilens {

// The modeless dialog in which the user names presets and puts them into a tour. It edits lists of its own,
// which its controls mirror, and drives a viewer by messages. Owned by a shared_ptr, and used once: closing
// it destroys its window.
class GuardTourDlg final : public LocalizedDialog {
public:
    GuardTourDlg(HWND viewer, const HostIdentity& host, int nCam);

private:
    LRESULT WindowProc(const ui::Message& message) override;
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;
    void OnCancel() override { Destroy(); }
    void OnDestroy();

    void OnAdd();
    void OnDelete();
    void OnSelChangePreset();
    void OnPreview();
    void OnApply();
    void OnDeleteItem();
    void OnVScroll(int request);
    void OnClickTourList(int clicked);
    void OnDemo();

    void LoadTexts();
    void ReadSettings();
    void WriteSettings();
    void MoveTourItem(size_t from, size_t to);

    void ShowPresets(size_t selected);
    void ShowSelectedPreset();
    void ShowTour(std::optional<size_t> selected = std::nullopt);
    uint16_t TypedDwellSeconds() const;
    std::optional<size_t> SelectedTourItem() const;
    bool Confirm(const char* key, const wchar_t* english, UINT style);

    void SendPreset(UINT message, const std::string& name);
    void SendToViewer(UINT message, LPARAM lParam);

    const HWND m_hViewer;
    const std::wstring m_strIniPath;
    const IniSection m_section;

    std::vector<FEGTPItem> m_GTPPresetTable;  // never empty: Home comes first
    std::vector<FEGTPItem> m_GTPTourTable;
    size_t m_nPreset = 0;  // the selected one, whose dwell time the edit shows
    bool m_bDemo = false;
    bool m_bConfirmed = false;
};

}  // namespace orbilens
