#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/core/image.h"

namespace trevisant {

using orbilens::Point;
using orbilens::Rect;
using orbilens::Size;

constexpr int kLeastSensitivity = 1;
constexpr int kDefaultSensitivity = 5;
constexpr int kMostSensitivity = 10;

struct Strip {
    orbilens::ConstRgbView pixels;
    bool bottomUp = true;
    bool isRing = true;  // its left and right edges meet
};

// Finds what moves in a sequence of strips, by their difference from a running background.
//
// It works on a grid of a fixed size. That averages the noise away, makes every strip cost the same, and
// keeps the background valid when the strips change their size.
class MotionDetector {
public:
    explicit MotionDetector(int sensitivity = kDefaultSensitivity) { SetSensitivity(sensitivity); }

    void SetSensitivity(int sensitivity);

    // Takes the next strip, and returns the box around the selected blob, or else the largest one.
    std::optional<Rect> Detect(const Strip& strip);

    // Follows the blob nearest to a point of a strip of that size, until that blob has been gone for a while.
    void Select(Point point, Size strip);

private:
    using Colour = std::array<float, 3>;

    struct Cell {
        Colour background{};
        Colour resting{};  // what it showed when it last changed
        int stillFor = 0;  // strips since then
        bool isForeground = false;
    };

    // Foreground cells that touch each other.
    struct Blob {
        Rect box;  // in cells
        int area = 0;
        int stillFor = 0;  // of the cell that changed last
    };

    static Colour Sample(const Strip& strip, Point cell);
    void StartBackground(const Strip& strip);
    int UpdateCells(const Strip& strip);
    std::vector<Blob> TakeMovingBlobs();
    Blob TakeBlobAt(Point seed);
    const Blob* Choose(const std::vector<Blob>& blobs, bool isRing) const;
    Cell& At(Point cell);

    float m_fThreshold = 0;  // in levels of a colour channel
    int m_nLeastArea = 0;    // in cells
    std::vector<Cell> m_cells;

    std::optional<Point> m_followed;  // the cell at which the target was last seen, or selected
    bool m_bSelected = false;
    int m_nLostFor = 0;  // strips
};

}  // namespace trevisant
