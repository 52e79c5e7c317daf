/*
 * Keeps a lens circle in display pixels while the user drags it, and converts it back to source
 * pixels. The constructor picks the display size and the two scale factors. Each mouse move
 * applies the drag with the grip that the previous move found, and only then finds the next grip
 * and refreshes the result.
 */
#include "viewer/dialogs/circle_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orbilens {
namespace {

// Display pixels.
constexpr int kDisplayHeight = 480;
constexpr int kSmallestRadius = 30;
constexpr int kRimReach = 5;

float Ratio(int a, int b) {
    return static_cast<float>(a) / static_cast<float>(b);
}

// With a radius of 100, distances up to 94 move the circle and 96 to 104 resize it, while 95 and
// anything from 105 give no grip.
CircleEditor::Grip GripAt(int distance, int verticalDistance, int radius) {
    using Grip = CircleEditor::Grip;
    if (distance < radius - kRimReach) return Grip::Move;
    if (std::abs(distance - radius) >= kRimReach || 2 * verticalDistance == radius) return Grip::None;
    return 2 * verticalDistance < radius ? Grip::ResizeH : Grip::ResizeV;
}

}  // namespace

Size AlignmentDisplaySize(Size source) {
    const float ratio = Ratio(source.width, source.height);
    // The ratio in thousandths. This test precedes the one for width, so 2048 by 1536 gives 640 by
    // 480, but 2048 by 1944 gives 512 by 486. In the general case 1920 by 1080 gives 852 by 480.
    const int key = Truncate(ratio * 1000);
    if (key == 1333) return {640, kDisplayHeight};
    if (source.width == 2048) return {512, 486};
    if (key == 1250) return {600, kDisplayHeight};
    return {std::max(4, RoundDownTo4(Truncate(ratio * kDisplayHeight))), kDisplayHeight};
}

CircleEditor::CircleEditor(Size source, const LensCircle& circle)
    : m_display(AlignmentDisplaySize(source)),
      m_fScaleX(Ratio(source.width, m_display.width)),
      m_fScaleY(Ratio(source.height, m_display.height)),
      m_centre{Truncate(static_cast<float>(circle.v) / m_fScaleX),
               Truncate(static_cast<float>(circle.u) / m_fScaleY)},
      m_nRadius(Truncate(static_cast<float>(circle.Lr) / m_fScaleX + 0.5)) {}

void CircleEditor::OnMouseMove(Point pointer, bool buttonDown) {
    const int dy = std::abs(pointer.y - m_centre.y);
    const int distance = Truncate(std::hypot(pointer.x - m_centre.x, dy));
    if (buttonDown) {
        if (m_grip == Grip::Move) {
            m_centre = {m_centre.x + pointer.x - m_last.x, m_centre.y + pointer.y - m_last.y};
        } else if (m_grip != Grip::None) {
            m_nRadius = distance;
        }
        // The upper limit is 352 for a display 640 wide, and it wins where the two limits
        // conflict.
        m_nRadius = std::min(std::max(m_nRadius, kSmallestRadius), Truncate(m_display.width / 2 * 1.1));
    }
    m_grip = GripAt(distance, dy, m_nRadius);
    m_last = pointer;

    const int radius = Truncate(static_cast<float>(m_nRadius) * m_fScaleX);
    m_result = {.u = Truncate(static_cast<float>(m_centre.y) * m_fScaleY),
                .v = Truncate(static_cast<float>(m_centre.x) * m_fScaleX),
                .Lr = radius,
                .Sr = radius};
}

}  // namespace orbilens
