#include "viewer/tour/guard_tour_dlg.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <utility>

#include <orbilens/messages.h>

#include "resources/resource_ids.h"
#include "support/settings_file.h"
#include "support/text.h"
#include "support/trace.h"
#include "ui/list_controls.h"
#include "viewer/tour/tour_keys.h"
#include "viewer/tour/tour_messages.h"

namespace orbilens {
namespace {

constexpr int kDwellDigits = 5;

constexpr DialogText kTexts[] = {
    {DialogText::kCaption, "IDS_Guard_Tour_Setting", L"Guard Tour Setting"},
    {IDC_TOUR_ENABLE, "IDS_Enable", L"Enable"},
    {IDC_TOUR_CURRENT_GROUP, "IDS_Set_Current_Preset", L"Set Current Preset"},
    {IDC_TOUR_NAME_LABEL, "IDS_Name", L"Name"},
    {IDC_TOUR_ADD, "IDS_Add", L"Add"},
    {IDC_TOUR_PRESETS_GROUP, "IDS_Available_Preset_Setting", L"Available Presets"},
    {IDC_TOUR_PRESET_LABEL, "IDS_Preset_ID", L"Preset ID"},
    {IDC_TOUR_DWELL_LABEL, "IDS_DTime", L"Dwell Time"},
    {IDC_TOUR_SECONDS_LABEL, "IDS_Sec", L"sec"},
    {IDC_TOUR_PREVIEW, "IDS_Preview", L"Preview"},
    {IDC_TOUR_APPLY, "IDS_Apply", L"Apply"},
    {IDC_TOUR_DELETE, "IDS_Del", L"Delete"},
    {IDC_TOUR_SETUP_GROUP, "IDS_Guard_Tour_SetUp", L"Guard Tour Setup"},
    {IDC_TOUR_ORDER_LABEL, "IDS_View_Order", L"View Order"},
    {IDC_TOUR_DELETE_ITEM, "IDS_Delete_Item", L"Delete Item"},
    {IDC_TOUR_DEMO, "IDS_Demo", L"Demo"},
    {IDOK, "IDOK", L"OK"},
};

void MakeRoomForTwoLines(HWND button) {
    RECT area{};
    GetWindowRect(button, &area);
    SetWindowPos(button, nullptr, 0, 0, area.right - area.left, (area.bottom - area.top) * 3 / 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void EraseAt(std::vector<FEGTPItem>& items, size_t index) {
    items.erase(items.begin() + static_cast<ptrdiff_t>(index));
}

}  // namespace

GuardTourDlg::GuardTourDlg(HWND viewer, const HostIdentity& host, int nCam)
    : LocalizedDialog(IDD_GUARD_TOUR),
      m_hViewer(viewer),
      m_strIniPath(CameraSettingsIni(host).Path()),
      m_section(CameraSettingsIni(host).GuardTour(nCam)) {}

LRESULT GuardTourDlg::WindowProc(const ui::Message& message) {
    switch (message.id) {
        case WM_DESTROY: OnDestroy(); break;
        case WM_VSCROLL: OnVScroll(LOWORD(message.wParam)); break;
        case WM_NOTIFY:
            if (const auto* header = reinterpret_cast<const NMHDR*>(message.lParam);
                header->idFrom == IDC_TOUR_LIST && header->code == static_cast<UINT>(NM_CLICK)) {
                OnClickTourList(reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
            }
            break;
    }
    return LocalizedDialog::WindowProc(message);
}

bool GuardTourDlg::OnInitDialog() {
    LoadTexts();
    ui::ListView(Item(IDC_TOUR_LIST))
        .SetColumns({ui::GetText(Item(IDC_TOUR_PRESET_LABEL)), ui::GetText(Item(IDC_TOUR_DWELL_LABEL))});
    SendMessageW(Item(IDC_TOUR_DWELL), EM_SETLIMITTEXT, kDwellDigits, 0);

    ReadSettings();
    ShowPresets(0);
    ShowSelectedPreset();
    ShowTour();
    // The dialog starts hidden, and must not take the focus yet.
    return false;
}

bool GuardTourDlg::OnCommand(int id, int code) {
    constexpr struct {
        int id;
        int code;
        void (GuardTourDlg::*run)();
    } kHandlers[] = {
        {IDC_TOUR_ADD, BN_CLICKED, &GuardTourDlg::OnAdd},
        {IDC_TOUR_PRESETS, CBN_SELCHANGE, &GuardTourDlg::OnSelChangePreset},
        {IDC_TOUR_PREVIEW, BN_CLICKED, &GuardTourDlg::OnPreview},
        {IDC_TOUR_APPLY, BN_CLICKED, &GuardTourDlg::OnApply},
        {IDC_TOUR_DELETE, BN_CLICKED, &GuardTourDlg::OnDelete},
        {IDC_TOUR_DELETE_ITEM, BN_CLICKED, &GuardTourDlg::OnDeleteItem},
        {IDC_TOUR_DEMO, BN_CLICKED, &GuardTourDlg::OnDemo},
    };
    for (const auto& handler : kHandlers) {
        if (handler.id != id || handler.code != code) continue;
        (this->*handler.run)();
        return true;
    }
    return LocalizedDialog::OnCommand(id, code);
}

void GuardTourDlg::OnOK() {
    WriteSettings();
    if (m_bDemo) {
        Confirm("IDS_GTSDemoWarning", L"Please stop the demo first.", MB_OK | MB_ICONWARNING);
        return;
    }
    m_bConfirmed = true;
    SendToViewer(WM_FE_GUARDTOUR_ENABLE, IsChecked(IDC_TOUR_ENABLE) ? kStartTour : kStopTour);
    Destroy();
}

// Closed in any other way than by OK, the dialog leaves the viewer with the presets that the file lists.
void GuardTourDlg::OnDestroy() {
    if (!m_bConfirmed) SendToViewer(WM_FE_GUARDTOUR_ENABLE, kStopTour);
}

void GuardTourDlg::OnAdd() {
    const std::wstring typed = ui::GetText(Item(IDC_TOUR_NAME));
    const std::string name = Narrow(typed);
    const auto existing = FindByName(m_GTPPresetTable, name);
    const auto clashes = [&name](const FEGTPItem& preset) { return ShareTheirKeys(name, preset.name); };

    if (!IsStorablePresetName(typed) || (!existing && std::ranges::any_of(m_GTPPresetTable, clashes))) {
        Confirm("IDS_GTSBadName",
                L"This name cannot be saved. A name must not be empty, contain \"=\", begin or end with a "
                L"space, or differ from another only in upper and lower case.",
                MB_OK | MB_ICONWARNING);
        return;
    }
    if (existing) {
        if (!Confirm("IDS_GTSCheck", L"A preset with this name already exists. Replace it?",
                     MB_OKCANCEL | MB_ICONQUESTION)) {
            return;
        }
    } else if (m_GTPPresetTable.size() < kMaxTourItems) {
        m_GTPPresetTable.push_back({0, name});
    } else {
        return;
    }
    ShowPresets(existing.value_or(m_GTPPresetTable.size() - 1));
    m_GTPPresetTable[m_nPreset].dwellSeconds = TypedDwellSeconds();
    SendPreset(WM_FE_GTP_SET, name);
}

void GuardTourDlg::OnDelete() {
    if (m_nPreset == 0) return;
    const std::string name = m_GTPPresetTable[m_nPreset].name;
    if (const auto item = FindByName(m_GTPTourTable, name)) EraseAt(m_GTPTourTable, *item);
    EraseAt(m_GTPPresetTable, m_nPreset);

    ShowPresets(m_nPreset - 1);
    ShowSelectedPreset();
    ShowTour();
    SendPreset(WM_FE_GTP_DELETE, name);
}

void GuardTourDlg::OnSelChangePreset() {
    const auto selected = ui::ComboBox(Item(IDC_TOUR_PRESETS)).Selection();
    if (!selected || *selected >= m_GTPPresetTable.size()) return;
    m_GTPPresetTable[m_nPreset].dwellSeconds = TypedDwellSeconds();
    m_nPreset = *selected;
    EnableWindow(Item(IDC_TOUR_DELETE), m_nPreset != 0);
    ShowSelectedPreset();
}

void GuardTourDlg::OnPreview() {
    SendPreset(WM_FE_GTP_GOTO, m_GTPPresetTable[m_nPreset].name);
}

void GuardTourDlg::OnApply() {
    const FEGTPItem entry{TypedDwellSeconds(), m_GTPPresetTable[m_nPreset].name};
    if (const auto item = FindByName(m_GTPTourTable, entry.name)) {
        m_GTPTourTable[*item] = entry;
        ShowTour(ui::ListView(Item(IDC_TOUR_LIST)).Selection());
    } else if (m_GTPTourTable.size() < kMaxTourItems) {
        m_GTPTourTable.push_back(entry);
        ShowTour();
    }
}

void GuardTourDlg::OnDeleteItem() {
    if (const auto item = SelectedTourItem()) EraseAt(m_GTPTourTable, *item);
    ShowTour();
}

void GuardTourDlg::OnVScroll(int request) {
    const auto item = SelectedTourItem();
    if (!item) return;
    const auto position = ui::ComboBox(Item(IDC_TOUR_ORDER)).Selection();
    if (request == SB_LINEDOWN) {
        MoveTourItem(*item, position ? *position + 1 : 0);
    } else if (request == SB_LINEUP && position > 0u) {
        MoveTourItem(*item, *position - 1);
    }
}

void GuardTourDlg::OnClickTourList(int clicked) {
    ui::ComboBox(Item(IDC_TOUR_ORDER)).Select(clicked >= 0 ? std::optional<size_t>(clicked) : std::nullopt);
}

void GuardTourDlg::OnDemo() {
    WriteSettings();
    m_bDemo = !m_bDemo;
    SendToViewer(WM_FE_GUARDTOUR_ENABLE, m_bDemo ? kStartTour : kStopTour);
    SetItemText(IDC_TOUR_DEMO,
                m_bDemo ? Language().GetText("IDS_Stop", L"Stop") : Language().GetText("IDS_Demo", L"Demo"));
}

void GuardTourDlg::LoadTexts() {
    const bool tallButtons = Language().IsRussian();
    if (tallButtons) {
        Trace("Zorim__GT_SetWindowPos_0");
        for (const int id : {IDC_TOUR_PREVIEW, IDC_TOUR_APPLY, IDC_TOUR_DELETE})
            MakeRoomForTwoLines(Item(id));
    }
    Localize(kTexts);
    if (tallButtons) Trace("Zorim__GT_SetWindowPos_1");
}

void GuardTourDlg::ReadSettings() {
    Trace("Zorim__%s", Narrow(m_strIniPath).c_str());
    m_GTPPresetTable = ReadPresetList(m_section, {});
    if (m_GTPPresetTable.empty()) m_GTPPresetTable.emplace_back();
    FEGTPItem& home = m_GTPPresetTable.front();
    home.name = HomePresetName(Language());
    if (home.dwellSeconds == 0) home.dwellSeconds = kDefaultDwellSeconds;

    m_GTPTourTable = ReadTourList(m_section);
    SetChecked(IDC_TOUR_ENABLE, ReadTourEnabled(m_section));
}

void GuardTourDlg::WriteSettings() {
    WriteTourList(m_section, m_GTPTourTable);
    WritePresetList(m_section, m_GTPPresetTable);
    WriteTourEnabled(m_section, !m_GTPTourTable.empty() && IsChecked(IDC_TOUR_ENABLE));
}

void GuardTourDlg::MoveTourItem(size_t from, size_t to) {
    if (to >= m_GTPTourTable.size()) return;
    FEGTPItem item = std::move(m_GTPTourTable[from]);
    EraseAt(m_GTPTourTable, from);
    m_GTPTourTable.insert(m_GTPTourTable.begin() + static_cast<ptrdiff_t>(to), std::move(item));
    ShowTour(to);
}

void GuardTourDlg::ShowPresets(size_t selected) {
    m_nPreset = selected;
    const ui::ComboBox presets(Item(IDC_TOUR_PRESETS));
    presets.Clear();
    for (const FEGTPItem& preset : m_GTPPresetTable) presets.Add(Widen(preset.name));
    presets.Select(selected);
    EnableWindow(Item(IDC_TOUR_DELETE), selected != 0);
}

void GuardTourDlg::ShowSelectedPreset() {
    const auto& [dwellSeconds, name] = m_GTPPresetTable[m_nPreset];
    SetItemText(IDC_TOUR_NAME, Widen(name));
    SetItemText(IDC_TOUR_DWELL, std::to_wstring(dwellSeconds != 0 ? dwellSeconds : kDefaultDwellSeconds));
}

// The order box offers every position, and shows that of the item which its arrows would move.
void GuardTourDlg::ShowTour(std::optional<size_t> selected) {
    const ui::ListView list(Item(IDC_TOUR_LIST));
    const ui::ComboBox order(Item(IDC_TOUR_ORDER));
    list.Clear();
    order.Clear();
    for (int position = 1; const auto& [dwellSeconds, name] : m_GTPTourTable) {
        list.AddRow({Widen(name), std::to_wstring(dwellSeconds)});
        order.Add(std::to_wstring(position++));
    }
    if (selected) list.Select(*selected);
    order.Select(SelectedTourItem());
}

uint16_t GuardTourDlg::TypedDwellSeconds() const {
    return ToDwellSeconds(std::wcstol(ui::GetText(Item(IDC_TOUR_DWELL)).c_str(), nullptr, 10));
}

// The last item stands in while none is selected.
std::optional<size_t> GuardTourDlg::SelectedTourItem() const {
    if (m_GTPTourTable.empty()) return std::nullopt;
    const size_t last = m_GTPTourTable.size() - 1;
    return std::min(ui::ListView(Item(IDC_TOUR_LIST)).Selection().value_or(last), last);
}

// Shows a message box. Returns whether the user agreed, and the dialog has outlasted the box.
bool GuardTourDlg::Confirm(const char* key, const wchar_t* english, UINT style) {
    if (Language().IsRightToLeft()) style |= MB_RTLREADING | MB_RIGHT;
    const int answer =
        MessageBoxW(Handle(), Language().GetText(key, english).c_str(), ui::GetText(Handle()).c_str(), style);
    return answer == IDOK && Handle();
}

void GuardTourDlg::SendPreset(UINT message, const std::string& name) {
    *g_strGTPName.Edit() = name;
    SendToViewer(message, 0);
}

void GuardTourDlg::SendToViewer(UINT message, LPARAM lParam) {
    if (m_hViewer) SendMessageW(m_hViewer, message, 0, lParam);
}

}  // namespace orbilens
