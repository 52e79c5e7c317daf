#pragma once

#include "render/core/geometry.h"
#include "render/core/view_types.h"

namespace orbilens {

// The size at which the alignment dialog shows a frame.
Size AlignmentDisplaySize(Size source);

// A lens circle that the user drags about on a scaled frame. Points are in pixels of that display.
class CircleEditor {
public:
    // What a drag would do at the pointer's last position.
    enum class Grip { None, Move, ResizeH, ResizeV };

    CircleEditor(Size source, const LensCircle& circle);

    void OnMouseMove(Point pointer, bool buttonDown);

    Size DisplaySize() const { return m_display; }
    Rect Bounds() const {
        return {m_centre.x - m_nRadius, m_centre.y - m_nRadius, m_centre.x + m_nRadius,
                m_centre.y + m_nRadius};
    }
    Grip CurrentGrip() const { return m_grip; }

    // In source pixels. All zero until the pointer has moved.
    LensCircle Result() const { return m_result; }

private:
    const Size m_display;
    const float m_fScaleX;  // source pixels for each display pixel
    const float m_fScaleY;
    Point m_centre;
    int m_nRadius;
    Point m_last;
    Grip m_grip = Grip::None;
    LensCircle m_result;
};

}  // namespace orbilens
