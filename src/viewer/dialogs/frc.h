#pragma once

#include "support/localized_dialog.h"

namespace orbilens {

constexpr int kMaxFps = 30;

// What the frame-rate dialog is given, and gives back when it is confirmed.
struct FrameRateChoice {
    int m_nFps = kMaxFps;
    bool m_bFpsApplyAllBox = false;
    bool m_bWideView = false;

    // The user does not see these. They come back as they went in, except that the hardware choice is
    // forced on where other controls are hidden, and off without Direct3D.
    int m_nScreenRes = 4;
    int m_nLowRes = 0;
    bool m_bHwAccel = true;
    bool m_bHwApplyAllBox = true;

    bool m_bHideFps = false;
    bool m_bHideViewOptions = false;
};

// The frame-rate dialog of the fisheye and panomorph viewers. It ends with IDOK when it is confirmed.
class FRC final : public LocalizedDialog {
public:
    explicit FRC(const FrameRateChoice& choice);

    const FrameRateChoice& Choice() const { return m_choice; }

private:
    LRESULT WindowProc(const ui::Message& message) override;
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;

    void LoadTexts();
    void OnChangeFps();
    void OnSpinDeltaPos(int delta);
    void ShowFps(int fps);

    FrameRateChoice m_choice;
};

}  // namespace orbilens
