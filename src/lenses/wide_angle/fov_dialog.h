#pragma once

#include "render/core/remap.h"
#include "render/present/dib_painter.h"
#include "support/localized_dialog.h"

namespace orbilens {

struct FovChoice {
    int fov;  // in degrees
    bool applyAll;
};

// Lets the user pick a field of view while a still picture and its dewarped twin are shown side by side.
class FovDialog final : public LocalizedDialog {
public:
    // The picture must outlive the dialog.
    FovDialog(const Picture& source, FovChoice initial, bool offersApplyAll);

    FovChoice Choice() const { return m_choice; }

private:
    LRESULT WindowProc(const ui::Message& message) override;
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnHScroll(int code);
    void OnPaint();

    void LoadTexts();
    void ShowAngle();
    void RebuildAndDraw();
    void DrawPreview(HDC dc, ConstRgbView image, int x);

    const Picture m_source;
    const bool m_bOffersApplyAll;
    FovChoice m_choice;

    const RemapKernelProc m_pfnRemap = PickRemapKernel();
    RemapTable m_pTable;
    RgbImage m_pDewarped;
    DibPainter m_painter;
};

}  // namespace orbilens
