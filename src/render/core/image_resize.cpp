/*
 * Resizes by blending four source pixels into each output pixel. A Tap names the two neighbours
 * along one axis and the weight of the second, and Resample combines a row tap with a column tap.
 * ResizeBilinear24 works its taps out as it goes, while ImageScaler stores them in Init, which has
 * to succeed before ScaleRGB24 accepts frames. The two compute taps differently, so their results
 * need not match at the edges.
 */
#include "render/core/image_resize.h"

#include <algorithm>

namespace orbilens {
namespace {

constexpr int kFractionBits = 10;
constexpr int kOne = 1 << kFractionBits;
constexpr int kFieldRows = 288;

// Two rows, or two columns, and the weight of the second.
struct Tap {
    int first;
    int second;
    int fraction;
};

// A fraction above kOne extrapolates, hence the wide sums and the clamp.
inline void BlendPixel(const uint8_t* top, const uint8_t* bottom, int rowFraction, Tap column,
                       uint8_t* pixel) {
    for (int c = 0; c < 3; ++c) {
        const int left = 3 * column.first + c, right = 3 * column.second + c;
        const int64_t upper = top[left] * (kOne - column.fraction) + top[right] * column.fraction;
        const int64_t lower = bottom[left] * (kOne - column.fraction) + bottom[right] * column.fraction;
        // Both weights are in 1/1024, so the product carries 20 fraction bits. Across a row, 100
        // and 200 with a fraction of 256 give 128000, which is 125 x 1024.
        const int64_t value = (upper * (kOne - rowFraction) + lower * rowFraction) >> 2 * kFractionBits;
        pixel[c] = static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
    }
}

template <typename RowTaps, typename ColumnTaps>
void Resample(ConstRgbView source, RgbView destination, RowTaps rowTap, ColumnTaps columnTap) {
    for (int y = 0; y < destination.height; ++y) {
        const Tap row = rowTap(y);
        const uint8_t* top = source.Row(row.first);
        const uint8_t* bottom = source.Row(row.second);
        uint8_t* pixels = destination.Row(y);
        for (int x = 0; x < destination.width; ++x)
            BlendPixel(top, bottom, row.fraction, columnTap(x), pixels + 3 * x);
    }
}

// Taps a whole number of 1/1024 pixels apart. Past the last pair of pixels the fraction keeps growing.
auto SteppedTaps(int sourceLength, int outputLength) {
    const float ratio = static_cast<float>(outputLength) / static_cast<float>(sourceLength);
    const int step = Truncate((kOne + 0.5) / ratio);
    // A source one pixel long gets a gap of 0: both neighbours are that pixel, and the weights
    // cancel out whatever the fraction is.
    const int lastFirst = std::max(sourceLength - 2, 0), gap = sourceLength > 1 ? 1 : 0;
    return [=](int i) {
        const int first = std::min(i * step >> kFractionBits, lastFirst);
        // Enlarging 100 pixels to 200 gives a step of 512. For output 199 `first` is held at 98,
        // and the fraction is 199 x 512 - 98 x 1024 = 1536, half a pixel beyond the last one.
        return Tap{first, first + gap, i * step - first * kOne};
    };
}

// The tap at `position` among every `gap`th row or column. The last one is its own neighbour.
Tap TapAt(float position, int gap, int sourceLength) {
    // `position` counts in gaps, not in rows: 2.25 with a gap of 2 lies between rows 4 and 6 with
    // a fraction of 256.
    const int whole = static_cast<int>(position);
    const int first = std::min(whole * gap, sourceLength - 1);
    return {first, first + gap < sourceLength ? first + gap : first,
            static_cast<int>((position - static_cast<float>(whole)) * kOne)};
}

}  // namespace

bool ResizeBilinear24(ConstRgbView source, RgbView destination) {
    if (source.IsEmpty() || destination.IsEmpty()) return false;
    Resample(source, destination, SteppedTaps(source.height, destination.height),
             SteppedTaps(source.width, destination.width));
    return true;
}

bool ImageScaler::Init(Size source, Size output) {
    // Cleared first, so that after a failure ScaleRGB24 refuses every frame even if the taps of an
    // earlier call are still there.
    m_source = m_output = {};
    if (!IsValidImageSize(source) || !IsValidImageSize(output)) return false;
    if (!m_taps.Reserve(sizeof(Tap) * (output.width + output.height))) return false;
    Tap* columns = reinterpret_cast<Tap*>(m_taps.Data());
    // One block holds the column taps and then the row taps; ScaleRGB24 finds the rows by the same
    // offset.
    Tap* rows = columns + output.width;

    const float columnRatio = static_cast<float>(source.width) / static_cast<float>(output.width);
    for (int x = 0; x < output.width; ++x) columns[x] = TapAt(columnRatio * x, 1, source.width);

    const int gap = source.height > kFieldRows && output.height <= kFieldRows ? 2 : 1;
    // Going from 576 rows to 288, the gap is 2 and the ratio 1, so output row y starts at source
    // row 2y.
    const float rowRatio = static_cast<float>(source.height) / static_cast<float>(output.height * gap);
    for (int y = 0; y < output.height; ++y) rows[y] = TapAt(rowRatio * y, gap, source.height);

    // The last output row steps back where it has no neighbour below.
    Tap& last = rows[output.height - 1];
    // For 100 rows enlarged to 200, the last tap changes from rows 99 and 99 to 98 and 99. The
    // second condition keeps a source of one row from reaching a negative row.
    if (last.second == last.first && last.first >= gap) last.first -= gap;

    m_source = source;
    m_output = output;
    return true;
}

bool ImageScaler::ScaleRGB24(ConstRgbView source, RgbView destination) const {
    if (source.IsEmpty() || destination.IsEmpty()) return false;
    if (!m_taps.Data() || source.Extent() != m_source || destination.Extent() != m_output) return false;
    const Tap* columns = reinterpret_cast<const Tap*>(m_taps.Data());
    const Tap* rows = columns + m_output.width;
    Resample(
        source, destination, [=](int y) { return rows[y]; }, [=](int x) { return columns[x]; });
    return true;
}

}  // namespace orbilens
