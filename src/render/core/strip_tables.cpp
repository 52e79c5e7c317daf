/*
 * Works out which source position each pixel of a panorama strip is taken from, and stores it in a
 * RemapTable. Ceiling and ground tables walk rings around the lens centre, row as radius and
 * column as angle. A wall gets a plain crop from one builder and, from the other, a grid whose
 * columns narrow toward top and bottom. Both builders clear, size and then fill the table, and
 * positions too near the source's edge become blank entries.
 */
#include "render/core/strip_tables.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orbilens {
namespace {

// A calibration value, slightly below pi / 180.
constexpr double kRadiansPerDegree = 0.01745327;

// Row and column 0 are left out, and so is anything past the third last pixel: with a height of
// 960, row 957 is taken and 957.5 is blank.
tagRemapEntry RingEntry(double row, double column, Size source) {
    const bool inside = row > 0 && row <= source.height - 3 && column > 0 && column <= source.width - 3;
    return inside ? tagRemapEntry::At(row, column, source.width) : tagRemapEntry{};
}

// The innermost rings hold too few pixels to fill a row, so they stay blank.
int FirstRingRow(const RingTableParams& params) {
    return Truncate(params.type == Mount::Ceiling ? 0.075 * params.lens.Lr : std::ceil(params.lens.Lr / 5.0));
}

// With Lr 500, a ceiling strip fills rows 37 to 86 from radii 55.5 to 129; from row 87 on, the
// radius is the row itself.
double RingRadius(const RingTableParams& params, int row) {
    return params.type == Mount::Ceiling && row < Truncate(0.175 * params.lens.Lr) ? 1.5 * row : row;
}

// At outputWidth 1440 a column is 0.25 degrees. With startAngle 90, column 0 lies at 90 degrees
// for a ceiling and at 359.75 - 90 = 269.75 for the ground, where the angle falls as the column
// rises. outputWidth is a divisor, so it must not be 0.
double RingAngle(const RingTableParams& params, int column) {
    const double step = 360.0 / params.outputWidth;
    const int start = params.startAngle % params.outputWidth;
    return kRadiansPerDegree * (params.type == Mount::Ceiling
                                    ? column * step + start
                                    : (params.outputWidth - 1 - column) * step - start);
}

// A drag rebuilds this table for every frame. Taking the columns in blocks needs one sine and cosine per
// column and no memory but the stack.
void UnwrapRings(RemapTable& table, const RingTableParams& params) {
    constexpr int kBlockColumns = 1024;
    const Size output = table.OutputSize(), source = params.source;
    const double centreRow = params.lens.u, centreColumn = params.lens.v;
    const int firstRow = std::min(FirstRingRow(params), output.height);
    for (int y = 0; y < firstRow; ++y) std::ranges::fill(table.Row(y), tagRemapEntry{});

    std::array<double, kBlockColumns> sines, cosines;
    for (int first = 0; first < output.width; first += kBlockColumns) {
        const int count = std::min(kBlockColumns, output.width - first);
        for (int x = 0; x < count; ++x) {
            const double angle = RingAngle(params, first + x);
            sines[x] = std::sin(angle);
            cosines[x] = std::cos(angle);
        }
        for (int y = firstRow; y < output.height; ++y) {
            const double radius = RingRadius(params, y);
            const std::span<tagRemapEntry> block = table.Row(y).subspan(first, count);
            for (int x = 0; x < count; ++x) {
                block[x] =
                    RingEntry(centreRow + sines[x] * radius, centreColumn + cosines[x] * radius, source);
            }
        }
    }
}

// A ceiling strip shows no more pixels than the source has above its last three rows.
void BlankSurplus(RemapTable& table) {
    // Entries are counted in reading order. A 400 x 300 source gives 297 * 400 = 118800; at 1440
    // columns that is 82 full rows and 720 entries, so blanking starts at row 82, column 720.
    const Size output = table.OutputSize(), source = table.SourceSize();
    const int shown = std::max(source.height - 3, 0) * source.width;
    for (int y = shown / output.width, x = shown % output.width; y < output.height; ++y, x = 0) {
        std::ranges::fill(table.Row(y).subspan(x), tagRemapEntry{});
    }
}

void CropSource(RemapTable& table, const RingTableParams& params) {
    for (int y = 0; y < table.OutputSize().height; ++y) {
        const std::span<tagRemapEntry> row = table.Row(y);
        for (int x = 0; x < params.outputWidth; ++x)
            row[x] = RingEntry(y + params.lens.Lr / 2, x, params.source);
    }
}

}  // namespace

bool BuildRingUnwrapTable(RemapTable& table, const RingTableParams& params) {
    table.Clear();
    if (params.source.width < kMinRingSourceWidth) return false;
    if (!table.Resize(params.source, {params.outputWidth, StripRows(params.lens.Lr)})) return false;

    if (params.type == Mount::Wall) {
        CropSource(table, params);
    } else {
        UnwrapRings(table, params);
        // Must follow the unwrapping, which would otherwise write over the blanked entries.
        if (params.type == Mount::Ceiling) BlankSurplus(table);
    }
    return true;
}

bool BuildCurveTable(RemapTable& table, Size source, const LensCircle& lens, int outputWidth) {
    constexpr double kEdgeDegrees = 60;  // of the top and bottom rows
    constexpr double kRowScale = 0.85;

    table.Clear();
    if (StripRows(lens.Lr) == 0 || !table.Resize(source, {outputWidth, lens.Lr - 1})) return false;

    // dx and dy count half pixels from the middle of the output.
    const double height = lens.Lr, reach = 4 * height;
    for (int y = 0; y < table.OutputSize().height; ++y) {
        const double dy = 2 * y - height;
        const double sourceRow = lens.u + kRowScale * dy;
        // The cosine is 1 where dy is 0 and 0.5 in the top row, so with Lr 400 column 0 lies 400
        // source columns left of v in the middle and 200 at the top.
        const double columnScale =
            height / outputWidth * std::cos(dy * kEdgeDegrees / height * kRadiansPerDegree);
        const bool rowInside = sourceRow > 0 && sourceRow < source.height - 2;

        const std::span<tagRemapEntry> row = table.Row(y);
        for (int x = 0; x < outputWidth; ++x) {
            const double dx = 2 * x - outputWidth;
            const double sourceColumn = lens.v + dx * columnScale;
            // The reach matters when the output is wide for its lens: Lr 100 at 720 columns keeps
            // columns 161 to 559 of the middle row.
            const bool inside = rowInside && sourceColumn > 0 && sourceColumn < source.width - 2 &&
                                dx * dx + dy * dy < reach * reach;
            row[x] = inside ? tagRemapEntry::At(sourceRow, sourceColumn, source.width) : tagRemapEntry{};
        }
    }
    return true;
}

}  // namespace orbilens
