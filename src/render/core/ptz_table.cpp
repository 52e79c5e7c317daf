// Automatic panning rebuilds a table for every frame, so this builder takes four pixels a step and uses a
// polynomial for the arctangent. Its points lie within 1/256 source pixel of the exact ones.
#include "render/core/ptz_table.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orbilens {
namespace {

// The constants of the lens model are calibration values: stored views rely on their exact digits.
struct LensModel {
    double degrees;
    double tanHalfAngle;
};
constexpr LensModel kLens162{162, 6.3138866};
constexpr LensModel kLens170{170, 11.430509};
constexpr double kDegreesPerRadian = 57.295645;
constexpr double kRadiansPerPanStep = 3.14159 * 0.25 * 0.00556;
constexpr double kPlaneStretch = 1.115007;

constexpr int kSmallSourceWidth = 640;
constexpr int kLanes = 4;

struct PanTables {
    PanTables() {
        for (int i = 0; i < kPanStepsPerTurn; ++i) {
            m_fSinTable[i] = static_cast<float>(std::sin(i * kRadiansPerPanStep));
            m_fCosTable[i] = static_cast<float>(std::cos(i * kRadiansPerPanStep));
        }
    }
    std::array<float, kPanStepsPerTurn> m_fSinTable;
    std::array<float, kPanStepsPerTurn> m_fCosTable;
};
const PanTables g_PanTables;

// Where the output's pixels lie in the undistorted plane, relative to the lens centre and before panning.
struct PlaneGrid {
    double left;  // of the table's first column
    double top;
    double columnStep;  // negative for a mirrored view
    double rowStep;
    double spreadPerRow;  // change of the factor by which a row's distances are divided
};

PlaneGrid GridOf(const PtzTableParams& params) {
    const double margin = params.source.width <= kSmallSourceWidth ? 50 : params.singleView ? 40 : 0;
    const double shrink = 1 - margin * 0.875 / 80;
    const double left = params.window.left, top = params.window.top;
    const double kx = (params.window.right - left) / params.output.width;
    const double ky = (params.window.bottom - top) / params.output.height;
    const double spread =
        params.singleView ? ky * params.tilt / (300.0 * params.zoomLimit) : ky * params.tilt / 150 * 0.0222;

    PlaneGrid grid{shrink * (left - params.lens.Lr) - 1, shrink * (top - params.lens.Lr), shrink * kx,
                   shrink * ky, spread};
    if (params.mount != Mount::Ceiling) {
        grid.left += (params.output.width - 1) * grid.columnStep;
        grid.columnStep = -grid.columnStep;
    }
    return grid;
}

__m128 Splat(double value) {
    return _mm_set1_ps(static_cast<float>(value));
}

// The arctangent of y / x for positive arguments, to 2e-8 before rounding (Abramowitz and Stegun 4.4.49).
__m128 Atan2(__m128 y, __m128 x) {
    const __m128 t = _mm_min_ps(x, y) / _mm_max_ps(x, y);
    const __m128 t2 = t * t, t4 = t2 * t2;
    // Two short chains in place of one long one: the latency of the sum is what the builder waits for.
    const __m128 even =
        (((0.0028662257f * t4 + 0.0429096138f) * t4 + 0.1065626393f) * t4 + 0.1999355085f) * t4;
    const __m128 odd =
        (((0.0161657367f * t4 + 0.0752896400f) * t4 + 0.1420889944f) * t4 + 0.3333314528f) * t2;
    const __m128 angle = t + t * (even - odd);
    return y > x ? std::numbers::pi_v<float> / 2 - angle : angle;
}

// Turns points of the plane into entries. Source positions are counted in 1/256 pixel.
class PlaneProjector {
public:
    explicit PlaneProjector(const PtzTableParams& params) {
        const LensModel& model = params.lens170 && params.mount != Mount::Wall ? kLens170 : kLens162;
        const double radius = params.lens.Lr;
        const int pan = (params.pan % kPanStepsPerTurn + kPanStepsPerTurn) % kPanStepsPerTurn;
        const double perRadian = kRemapOne * kDegreesPerRadian * 2 * radius / (model.degrees * kPlaneStretch);

        m_focalLength = radius / (model.tanHalfAngle * kPlaneStretch);
        m_sin = Splat(perRadian * g_PanTables.m_fSinTable[pan]);
        m_cos = Splat(perRadian * g_PanTables.m_fCosTable[pan]);
        m_reach = Splat(std::max<double>(radius - 3, params.source.width / 2) / kPlaneStretch);
        m_centreRow = Splat(double{kRemapOne} * params.lens.u);
        m_centreColumn = Splat(double{kRemapOne} * params.lens.v);
        m_rowLimit = Splat(kRemapOne * (params.source.height - 2));
        m_columnLimit = Splat(kRemapOne * (params.source.width - 2));
        m_pixelsPerRowAndColumn = _mm_set1_epi32(1 << 16 | params.source.width);
    }

    void FillRow(std::span<tagRemapEntry> row, const PlaneGrid& grid, double y, double spread) const {
        const __m128 ys = Splat(y), depth = Splat(m_focalLength * spread);
        // Stepped in double precision: near the lens centre an error is magnified many times.
        __m128d x01 = grid.left + grid.columnStep * _mm_setr_pd(0, 1);
        __m128d x23 = grid.left + grid.columnStep * _mm_setr_pd(2, 3);
        const double advance = kLanes * grid.columnStep;

        for (size_t i = 0; i < row.size(); i += kLanes, x01 += advance, x23 += advance) {
            const __m128 xs = _mm_movelh_ps(_mm_cvtpd_ps(x01), _mm_cvtpd_ps(x23));
            const std::array<tagRemapEntry, kLanes> entries = Project(xs, ys, depth);
            if (row.size() - i >= kLanes) {
                std::copy_n(entries.begin(), kLanes, &row[i]);
            } else {
                std::copy_n(entries.begin(), row.size() - i, &row[i]);
            }
        }
    }

private:
    std::array<tagRemapEntry, kLanes> Project(__m128 x, __m128 y, __m128 depth) const {
        // The tiny term keeps the lens centre from dividing by zero.
        const __m128 distance = _mm_sqrt_ps(x * x + (y * y + 1e-30f));
        const __m128 scale = Atan2(distance, depth) / distance;
        const __m128 row = m_centreRow + scale * (m_sin * x + m_cos * y);
        const __m128 column = m_centreColumn + scale * (m_cos * x - m_sin * y);

        // Every comparison is false for NaN.
        const auto shown = reinterpret_cast<__m128i>((distance < m_reach) & (row > 0) & (row < m_rowLimit) &
                                                     (column > 0) & (column < m_columnLimit));
        const __m128i rows = _mm_cvttps_epi32(row) & shown, columns = _mm_cvttps_epi32(column) & shown;

        const __m128i fraction = _mm_set1_epi32(kRemapOne - 1);
        const __m128i weights = (rows & fraction) | _mm_slli_epi32(columns & fraction, 16);
        const __m128i whole = _mm_srli_epi32(rows, kRemapFractionBits) |
                              _mm_slli_epi32(_mm_srli_epi32(columns, kRemapFractionBits), 16);
        const __m128i pixel = _mm_madd_epi16(whole, m_pixelsPerRowAndColumn);
        const __m128i offsets = _mm_add_epi32(pixel, _mm_add_epi32(pixel, pixel));

        std::array<tagRemapEntry, kLanes> entries;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&entries[0]), _mm_unpacklo_epi32(weights, offsets));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&entries[2]), _mm_unpackhi_epi32(weights, offsets));
        return entries;
    }

    double m_focalLength;  // distance of the plane from the lens
    __m128 m_sin, m_cos;   // of the pan, times the source distance that one radian covers
    __m128 m_reach;        // the plane is shown up to this distance from its centre
    __m128 m_centreRow, m_centreColumn;
    __m128 m_rowLimit, m_columnLimit;
    __m128i m_pixelsPerRowAndColumn;
};

}  // namespace

bool BuildPtzRemapTable(RemapTable& table, const PtzTableParams& params) {
    if (!table.Resize(params.source, params.output)) return false;

    const PlaneGrid grid = GridOf(params);
    const PlaneProjector projector(params);
    const int middleRow = params.output.height - params.output.height / 2;
    for (int j = 0; j < params.output.height; ++j) {
        // A steep tilt takes the outer rows to the horizon and beyond, where there is nothing to show.
        const double spread = 1 + (j - middleRow) * grid.spreadPerRow;
        if (params.lens.Lr > 0 && spread > 0 && std::isfinite(spread)) {
            projector.FillRow(table.Row(j), grid, grid.top + j * grid.rowStep, spread);
        } else {
            std::ranges::fill(table.Row(j), tagRemapEntry{});
        }
    }
    return true;
}

}  // namespace orbilens
