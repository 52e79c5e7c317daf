/*
 * Picks out one moving target per strip and returns its box in the strip's pixels. Detect averages
 * the strip into a coarse grid of cells, compares each with a background that it keeps learning,
 * joins the cells that differ into blobs and chooses one of them. The cells carry the background
 * and their resting times from strip to strip, so strips have to come in order. The centre of the
 * last target, or a point set by Select, decides which blob counts as the same target in the next
 * strip.
 */
#include "tracker/motion_detector.h"

#include <algorithm>
#include <cmath>

namespace trevisant {
namespace {

constexpr Size kGrid{240, 64};
constexpr int kCells = kGrid.width * kGrid.height;
constexpr int kSamplesPerSide = 3;  // of a cell

// The share of its distance that the background makes up in one strip, which lets it follow the daylight.
constexpr float kLearningRate = 0.03f;

// In strips. What has stopped is soon no target any more, and later becomes background. The same goes for
// the place that something has left.
constexpr int kStopsAfter = 8;
constexpr int kOutrunAfter = 2;  // while something else moves on
constexpr int kSettlesAfter = 60;
constexpr int kForgottenAfter = 60;

// How far a target may be from where it was, in cells.
constexpr int kReach = 20;
// A rival must be this much larger to take over, so that the view does not swing between two of a kind.
constexpr double kLoyalty = 1.5;

// The largest difference of a channel, not the sum: (100, 100, 100) and (110, 95, 100) differ by
// 10.
float Difference(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

int Rescale(int value, int from, int to) {
    return static_cast<int>(int64_t{value} * to / from);
}

Point CentreOf(const Rect& box) {
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// In cells, and 0 inside the box, whose right and bottom edges are exclusive. On a ring the cell
// is also tried one turn to either side: from column 238 to a box over columns 0 to 4 it is 2
// cells across the seam, not 234.
double Distance(Point cell, const Rect& box, bool isRing) {
    const auto gap = [](int at, int first, int end) { return std::max({first - at, at - end + 1, 0}); };
    int across = gap(cell.x, box.left, box.right);
    if (isRing) {
        across = std::min({across, gap(cell.x - kGrid.width, box.left, box.right),
                           gap(cell.x + kGrid.width, box.left, box.right)});
    }
    return std::hypot(across, gap(cell.y, box.top, box.bottom));
}

// A left edge of 0 would read as no target.
Rect ToPixels(const Rect& box, Size strip) {
    return {std::max(Rescale(box.left, kGrid.width, strip.width), 1),
            Rescale(box.top, kGrid.height, strip.height), Rescale(box.right, kGrid.width, strip.width),
            Rescale(box.bottom, kGrid.height, strip.height)};
}

}  // namespace

void MotionDetector::SetSensitivity(int sensitivity) {
    // Each step below the most sensitive raises the threshold by 5 and the least area by 2 cells,
    // so two steps below it they are 18 and 7.
    const int dullness = kMostSensitivity - std::clamp(sensitivity, kLeastSensitivity, kMostSensitivity);
    m_fThreshold = static_cast<float>(8 + 5 * dullness);
    m_nLeastArea = 3 + 2 * dullness;
}

std::optional<Rect> MotionDetector::Detect(const Strip& strip) {
    if (strip.pixels.IsEmpty()) return std::nullopt;
    // When most of the picture changes at once, it was the light or the camera.
    if (m_cells.empty() || UpdateCells(strip) > kCells / 2) StartBackground(strip);

    const std::vector<Blob> blobs = TakeMovingBlobs();
    const Blob* const target = Choose(blobs, strip.isRing);
    if (!target) {
        // Counts strips without a target in a row; the 61st gives up the target and a selection
        // with it. Until then a target that reappears within reach is taken for the same one.
        if (m_followed && ++m_nLostFor > kForgottenAfter) {
            m_followed.reset();
            m_bSelected = false;
        }
        return std::nullopt;
    }
    m_followed = CentreOf(target->box);
    m_nLostFor = 0;
    return ToPixels(target->box, strip.pixels.Extent());
}

void MotionDetector::Select(Point point, Size strip) {
    if (strip.IsEmpty()) return;
    // Clamped, so that a point beyond the strip still falls on a cell of the grid: in a strip 1920
    // wide, 1919 is the last column, 239.
    m_followed = {Rescale(std::clamp(point.x, 0, strip.width - 1), strip.width, kGrid.width),
                  Rescale(std::clamp(point.y, 0, strip.height - 1), strip.height, kGrid.height)};
    m_bSelected = true;
    m_nLostFor = 0;
}

MotionDetector::Colour MotionDetector::Sample(const Strip& strip, Point cell) {
    const auto pixel = [](int ofCell, int sample, int cells, int pixels) {
        // The middle of each of the equal parts that the samples divide the strip into. With 1920
        // pixels across, the first cell covers pixels 0 to 7 and reads 1, 4 and 6.
        return (2 * (ofCell * kSamplesPerSide + sample) + 1) * pixels / (2 * cells * kSamplesPerSide);
    };
    const Size size = strip.pixels.Extent();
    Colour mean{};
    for (int j = 0; j < kSamplesPerSide; ++j) {
        const int y = pixel(cell.y, j, kGrid.height, size.height);
        // Counts from the top of the picture in either layout, so the grid's row 0 is the top one.
        const uint8_t* const row = strip.pixels.Row(strip.bottomUp ? size.height - 1 - y : y);
        for (int i = 0; i < kSamplesPerSide; ++i) {
            const uint8_t* const channels = row + 3 * pixel(cell.x, i, kGrid.width, size.width);
            for (size_t c = 0; c < mean.size(); ++c) mean[c] += channels[c];
        }
    }
    for (float& channel : mean) channel /= kSamplesPerSide * kSamplesPerSide;
    return mean;
}

void MotionDetector::StartBackground(const Strip& strip) {
    m_cells.resize(kCells);
    for (int y = 0; y < kGrid.height; ++y) {
        for (int x = 0; x < kGrid.width; ++x) {
            const Colour colour = Sample(strip, {x, y});
            At({x, y}) = {.background = colour, .resting = colour};
        }
    }
}

// Returns the number of foreground cells.
int MotionDetector::UpdateCells(const Strip& strip) {
    int count = 0;
    for (int y = 0; y < kGrid.height; ++y) {
        for (int x = 0; x < kGrid.width; ++x) {
            Cell& cell = At({x, y});
            const Colour colour = Sample(strip, {x, y});
            // Compared with the colour at the last change, not with the previous strip, so a slow
            // drift adds up until it counts as a change.
            if (Difference(colour, cell.resting) > m_fThreshold) {
                cell.resting = colour;
                cell.stillFor = 0;
            } else if (cell.stillFor < kSettlesAfter && ++cell.stillFor == kSettlesAfter) {
                // Reached once per rest, as the count then stays at its limit. It comes before the
                // foreground test, so the cell leaves the foreground in this very strip.
                cell.background = colour;
            }
            cell.isForeground = Difference(colour, cell.background) > m_fThreshold;
            count += cell.isForeground;
            // A foreground cell is not blended in, or a passing target would leave its colour in
            // the background.
            if (cell.isForeground) continue;
            for (size_t c = 0; c < colour.size(); ++c) {
                cell.background[c] += kLearningRate * (colour[c] - cell.background[c]);
            }
        }
    }
    return count;
}

// Leaves no cell marked as foreground.
std::vector<MotionDetector::Blob> MotionDetector::TakeMovingBlobs() {
    std::vector<Blob> blobs;
    for (int y = 0; y < kGrid.height; ++y) {
        for (int x = 0; x < kGrid.width; ++x) {
            if (!At({x, y}).isForeground) continue;
            const Blob blob = TakeBlobAt({x, y});
            // Taking a blob clears its marks even if it is then dropped for resting or being too
            // small.
            if (blob.stillFor < kStopsAfter && blob.area >= m_nLeastArea) blobs.push_back(blob);
        }
    }
    if (blobs.empty() || m_bSelected) return blobs;
    const int latest = std::ranges::min(blobs, {}, &Blob::stillFor).stillFor;
    // If the most recent blob changed in this strip, one that has rested for 3 strips goes and one
    // at 2 stays. A selected target is spared this, since it may pause while others move.
    std::erase_if(blobs, [latest](const Blob& blob) { return blob.stillFor > latest + kOutrunAfter; });
    return blobs;
}

MotionDetector::Blob MotionDetector::TakeBlobAt(Point seed) {
    Blob blob{.box = Rect::At(seed, {1, 1}), .stillFor = At(seed).stillFor};
    std::vector<Point> open;
    const auto take = [&](Point cell) {
        if (!At(cell).isForeground) return;
        // Cleared when the cell is queued rather than when it is visited, so no cell is queued or
        // counted twice.
        At(cell).isForeground = false;
        open.push_back(cell);
    };
    for (take(seed); !open.empty();) {
        const auto [x, y] = open.back();
        open.pop_back();
        blob.box = {std::min(blob.box.left, x), std::min(blob.box.top, y), std::max(blob.box.right, x + 1),
                    std::max(blob.box.bottom, y + 1)};
        blob.area += 1;
        // One cell that changed lately is enough to keep the whole blob moving.
        blob.stillFor = std::min(blob.stillFor, At({x, y}).stillFor);
        for (int j = std::max(y - 1, 0); j <= std::min(y + 1, kGrid.height - 1); ++j) {
            for (int i = std::max(x - 1, 0); i <= std::min(x + 1, kGrid.width - 1); ++i) take({i, j});
        }
    }
    return blob;
}

const MotionDetector::Blob* MotionDetector::Choose(const std::vector<Blob>& blobs, bool isRing) const {
    if (blobs.empty()) return nullptr;
    const Blob* const largest = &*std::ranges::max_element(blobs, {}, &Blob::area);
    if (!m_followed) return largest;

    const auto distance = [&](const Blob& blob) { return Distance(*m_followed, blob.box, isRing); };
    const Blob* const nearest = &*std::ranges::min_element(blobs, {}, distance);
    const bool isSame = distance(*nearest) <= kReach;
    // A selection never passes to another blob; with none in reach there is no target for now.
    if (m_bSelected) return isSame ? nearest : nullptr;
    // A followed blob of 20 cells holds against one of 30, but loses to one of 31.
    return isSame && kLoyalty * nearest->area >= largest->area ? nearest : largest;
}

MotionDetector::Cell& MotionDetector::At(Point cell) {
    return m_cells[static_cast<size_t>(cell.y * kGrid.width + cell.x)];
}

}  // namespace trevisant
