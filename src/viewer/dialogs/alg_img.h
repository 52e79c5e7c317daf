#pragma once

#include "render/core/image.h"
#include "render/present/dib_painter.h"
#include "support/localized_dialog.h"
#include "viewer/dialogs/circle_editor.h"

namespace orbilens {

// The alignment dialog, in which the user fits the lens circle to a still frame.
class AlgImg final : public LocalizedDialog {
public:
    // Keeps a scaled copy of `frame`.
    AlgImg(ConstRgbView frame, const LensCircle& circle);

    // In the frame's pixels.
    LensCircle Result() const { return m_editor.Result(); }

private:
    LRESULT WindowProc(const ui::Message& message) override;
    bool OnInitDialog() override;
    void OnMouseMove(POINT point, bool buttonDown);
    void ShowGripCursor() const;
    void DrawImageWithCircle(HDC dc);

    CircleEditor m_editor;
    const int m_nOffsetX;  // of the picture, from the window's left edge on the screen
    RgbImage m_pScaled;
    DibPainter m_painter;
};

}  // namespace orbilens
