/*
 * Edits a private copy of a FrameRateChoice. OnInitDialog fills the controls from it, and OnOK
 * reads the boxes back before ending with IDOK. The rate takes another path: typing and the spin
 * arrows write it to the copy at once, through OnChangeFps and ShowFps, which both hold it within
 * 1 to kMaxFps. A cancelled dialog can therefore hold a changed rate, so the copy counts only
 * after IDOK.
 */
#include "viewer/dialogs/frc.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "render/gpu/fisheye_v2.h"
#include "resources/resource_ids.h"
#include "viewer/shared_options.h"

namespace orbilens {

FRC::FRC(const FrameRateChoice& choice) : LocalizedDialog(IDD_FRAME_RATE), m_choice(choice) {}

LRESULT FRC::WindowProc(const ui::Message& message) {
    if (message.id == WM_NOTIFY && message.wParam == IDC_FRC_FPS_SPIN) {
        // NMUPDOWN begins with the NMHDR, so the code can be read for any notification, but iDelta
        // exists only for UDN_DELTAPOS.
        const auto& spin = *reinterpret_cast<const NMUPDOWN*>(message.lParam);
        if (spin.hdr.code == static_cast<UINT>(UDN_DELTAPOS)) OnSpinDeltaPos(spin.iDelta);
        return 0;
    }
    return LocalizedDialog::WindowProc(message);
}

bool FRC::OnInitDialog() {
    LoadTexts();
    // The rate comes from a file, and opening the dialog is no reason for a complaint.
    ShowFps(m_choice.m_nFps >= 1 ? m_choice.m_nFps : kMaxFps);
    SetChecked(IDC_FRC_FPS_APPLY_ALL, m_choice.m_bFpsApplyAllBox);
    SetChecked(IDC_FRC_WIDE_VIEW, m_choice.m_bWideView);

    // Hiding either group checks both hardware boxes, whatever the choice says, as long as
    // g_bGpuReady is set. OnOK reads the boxes back, so the forced value ends up in the choice.
    const bool forced = m_choice.m_bHideFps || m_choice.m_bHideViewOptions;
    SetChecked(IDC_FRC_HARDWARE, g_bGpuReady && (forced || m_choice.m_bHwAccel));
    SetChecked(IDC_FRC_HARDWARE_APPLY_ALL, g_bGpuReady && (forced || m_choice.m_bHwApplyAllBox));
    SetChecked(IDC_FRC_LOW_RES, m_choice.m_nLowRes == 1 || m_choice.m_nLowRes == 2);
    SetChecked(IDC_FRC_LOW_RES_APPLY_ALL, IsLowResForAll(m_choice.m_nLowRes));
    SetChecked(IDC_FRC_RATIO_4_3, m_choice.m_nScreenRes == 4);
    SetChecked(IDC_FRC_RATIO_16_9, m_choice.m_nScreenRes == 16);

    for (const int id : {IDC_FRC_WIDE_VIEW_LABEL, IDC_FRC_WIDE_VIEW}) {
        ui::SetVisible(Item(id), !m_choice.m_bHideViewOptions);
    }
    for (const int id : {IDC_FRC_FPS_LABEL, IDC_FRC_FPS, IDC_FRC_FPS_SPIN, IDC_FRC_FPS_APPLY_ALL}) {
        ui::SetVisible(Item(id), !m_choice.m_bHideFps);
    }
    return true;
}

bool FRC::OnCommand(int id, int code) {
    if (id != IDC_FRC_FPS || code != EN_CHANGE) return LocalizedDialog::OnCommand(id, code);
    OnChangeFps();
    return true;
}

void FRC::OnOK() {
    m_choice.m_bFpsApplyAllBox = IsChecked(IDC_FRC_FPS_APPLY_ALL);
    m_choice.m_bWideView = IsChecked(IDC_FRC_WIDE_VIEW);
    m_choice.m_bHwAccel = IsChecked(IDC_FRC_HARDWARE);
    m_choice.m_bHwApplyAllBox = IsChecked(IDC_FRC_HARDWARE_APPLY_ALL);
    const bool lowRes = IsChecked(IDC_FRC_LOW_RES);
    // Two boxes make one code: low resolution alone gives 1, with apply-all 2, apply-all alone 4,
    // neither 0.
    m_choice.m_nLowRes = IsChecked(IDC_FRC_LOW_RES_APPLY_ALL) ? (lowRes ? 2 : 4) : (lowRes ? 1 : 0);
    // With neither ratio checked, the earlier value stays.
    if (IsChecked(IDC_FRC_RATIO_4_3)) m_choice.m_nScreenRes = 4;
    if (IsChecked(IDC_FRC_RATIO_16_9)) m_choice.m_nScreenRes = 16;
    End(IDOK);
}

void FRC::LoadTexts() {
    static constexpr DialogText kTexts[] = {
        {DialogText::kCaption, "IDS_Settings", L"Settings"},
        {IDC_FRC_WIDE_VIEW_LABEL, "IDS_180_View", L"Wall Mount 180 View :"},
        {IDC_FRC_WIDE_VIEW, "IDS_Wide_View", L"Wide View"},
        {IDC_FRC_FPS_LABEL, "IDS_FPS", L"Frame Rate Control"},
        {IDC_FRC_FPS_APPLY_ALL, "IDS_Apply_All", L"Apply All"},
        {IDC_FRC_LOW_RES_APPLY_ALL, "IDS_Apply_All", L"Apply All"},
        {IDC_FRC_LOW_RES, "IDS_Source_Only_Low_Res", L"Show Original Video in Low Resolution"},
        {IDC_FRC_RATIO_LABEL, "IDS_Res", L"Screen Ratio Setting\t: "},
        {IDC_FRC_HARDWARE, "IDS_Hardware_Acceleration", L"Hardware Acceleration"},
        {IDC_FRC_HARDWARE_APPLY_ALL, "IDS_Apply_All_GPU", L"Apply All"},
        {IDC_FRC_HARDWARE_TEST, "IDS_Hardware_Performance_Testing", L"Hardware Performance Testing"},
        {IDOK, "IDOK", L"OK"},
        {IDCANCEL, "IDCANCEL", L"CANCEL"},
    };
    Localize(kTexts);
}

void FRC::OnChangeFps() {
    // Empty or non-numeric text reads as 0 and a number too big for a long as LONG_MAX, so both
    // miss the range and bring up the message. Typing 45 stores 30, warns and rewrites the field.
    const long typed = std::wcstol(ui::GetText(Item(IDC_FRC_FPS)).c_str(), nullptr, 10);
    m_choice.m_nFps = static_cast<int>(std::clamp<long>(typed, 1, kMaxFps));
    if (typed == m_choice.m_nFps) return;
    MessageBoxW(Handle(), typed > kMaxFps ? L"Exceeded the maximum FPS allowed." : L"The minimum FPS is 1.",
                nullptr, MB_OK);
    ShowFps(m_choice.m_nFps);
}

// A spin control's default range runs backwards: its up arrow steps by -1.
void FRC::OnSpinDeltaPos(int delta) {
    // Only the sign of the step counts. ShowFps clamps the sum, so an up step at 30 stays at 30
    // without a message.
    ShowFps(m_choice.m_nFps + (delta < 0 ? 1 : -1));
}

void FRC::ShowFps(int fps) {
    m_choice.m_nFps = std::clamp(fps, 1, kMaxFps);
    SetItemText(IDC_FRC_FPS, std::to_wstring(m_choice.m_nFps));
}

}  // namespace orbilens
