/*
 * Decides whether a point lies on the ink of a word by finding the letter cell it falls in and
 * measuring its distance to that letter's pen strokes. IsInked converts letter heights to grid
 * units, and IsOnStrokes walks the digits.
 */
#include "scene/lettering.h"

#include <algorithm>
#include <cmath>

namespace scene {
namespace {

// Letters are drawn with a round pen on a grid, from its bottom left corner.
constexpr float kLetterWidth = 6;
constexpr float kLetterHeight = 9;
// Leaves 1.3 units on either side of a letter, more than the pen's radius, so ink stays in its own
// cell and one letter is enough to test.
constexpr float kAdvance = 8.6f;
constexpr float kPenRadius = 0.72f;

// Each pair of digits is a grid point that the pen is drawn to; a space lifts it.
constexpr std::string_view StrokesOf(char letter) {
    switch (letter) {
        case 'A': return "003960 1252";
        case 'E': return "69090060 0555";
        case 'H': return "0009 6069 0565";
        case 'N': return "00096069";
        case 'O': return "204062674929070220";
        case 'R': return "00094967664404 3460";
        case 'S': return "685919080615556461501001";
        case 'T': return "0969 3930";
        case 'U': return "090220406269";
        case 'W': return "0910365069";
        default: return "";
    }
}

bool IsNearLine(float x, float y, float toX, float toY) {
    // Clamping to the line's ends gives them round caps. The ends must differ, or this divides by
    // zero.
    const float along = std::clamp((x * toX + y * toY) / (toX * toX + toY * toY), 0.0f, 1.0f);
    const float offX = x - along * toX;
    const float offY = y - along * toY;
    return offX * offX + offY * offY < kPenRadius * kPenRadius;
}

bool IsOnStrokes(std::string_view strokes, float x, float y) {
    const auto digit = [&](size_t i) { return static_cast<float>(strokes[i] - '0'); };
    while (strokes.size() >= 4) {
        // The current point ends its stroke, so it goes together with the space. Otherwise two
        // digits go, and a line's end becomes the next one's start.
        if (strokes[2] == ' ') {
            strokes.remove_prefix(3);
            continue;
        }
        if (IsNearLine(x - digit(0), y - digit(1), digit(2) - digit(0), digit(3) - digit(1))) return true;
        strokes.remove_prefix(2);
    }
    return false;
}

}  // namespace

bool IsInked(std::string_view word, float x, float y) {
    const float width = kAdvance * static_cast<float>(word.size());
    const float across = x * kLetterHeight + width / 2;
    const float up = y * kLetterHeight;
    // A negative `across` must be caught here, since the cast below would truncate -0.5 to letter
    // 0.
    if (across < 0 || std::abs(up) > kLetterHeight / 2 + kPenRadius) return false;

    const int index = static_cast<int>(across / kAdvance);
    if (index >= std::ssize(word)) return false;
    const float left = static_cast<float>(index) * kAdvance + (kAdvance - kLetterWidth) / 2;
    return IsOnStrokes(StrokesOf(word[index]), across - left, up + kLetterHeight / 2);
}

}  // namespace scene
