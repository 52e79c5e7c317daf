#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "tracker/motion_detector.h"
#include "tracker/settings.h"
#include "ui/dialog.h"

namespace trevisant {

// Shows a unit's strip, with a box around what the sensitivity on the slider finds in it.
class SetupDialog final : public ui::Dialog {
public:
    explicit SetupDialog(UnitSettings settings);

    // Returns whether the settings have changed. The dialog is cancelled when its parent goes.
    bool Run(HWND parent);

    // May be called on any thread.
    void SetImage(const Strip& strip);

private:
    LRESULT WindowProc(const ui::Message& message) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSlider();
    void OnTimer();
    void DrawStrip(HDC dc, const RECT& area);
    int SliderPosition() const;

    const UnitSettings m_settings;
    const int m_nStoredSensitivity;
    HWND m_hParent = nullptr;

    SRWLOCK m_lock = SRWLOCK_INIT;  // guards the rest
    MotionDetector m_detector;
    std::vector<RGBQUAD> m_pixels;  // top row first
    Size m_size;
    std::optional<Rect> m_target;
};

}  // namespace trevisant
