/*
 * Builds the remap tables of several lens projections and checks where their entries sample the
 * source. Some entries are compared with positions worked out by hand, and the pan-tilt-zoom table
 * with a second, slower calculation of the projection. A grid photographed through a simulated
 * lens must come out straight. The last test gives the builders arbitrary parameters and demands
 * that entries stay where interpolation can read the pixel to the right and the one below.
 */
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "core/test_images.h"
#include "render/core/perspective_table.h"
#include "render/core/ptz_table.h"
#include "render/core/remap.h"
#include "render/core/strip_tables.h"

namespace orbilens {
namespace {

// Row comes first, as in the lens circle's u and v, whereas a Point holds x before y.
struct Position {
    double row;
    double column;
};

Position PositionAt(const RemapTable& table, int x, int y) {
    // Offsets count bytes at three a pixel, and weights are in 1/256. With a width of 640, offset
    // 480960 is pixel 160320, in row 250 and column 320; a row weight of 128 makes that row 250.5.
    const tagRemapEntry entry = table.Row(y)[x];
    const int pixel = entry.offset / 3, width = table.SourceSize().width;
    return {pixel / width + entry.rowWeight / 256.0, pixel % width + entry.columnWeight / 256.0};
}

// An entry truncates its point to 1/256 pixel, and a builder may be off by as much again.
testing::AssertionResult Samples(const RemapTable& table, Point pixel, Position expected) {
    const Position actual = PositionAt(table, pixel.x, pixel.y);
    const auto near = [](double a, double e) { return a <= e + 1 / 256.0 && a > e - 2 / 256.0; };
    if (near(actual.row, expected.row) && near(actual.column, expected.column))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "pixel " << pixel.x << ", " << pixel.y << " samples row " << actual.row << ", column "
           << actual.column << ", not " << expected.row << ", " << expected.column;
}

bool IsBlankRow(const RemapTable& table, int y) {
    return std::ranges::all_of(table.Row(y), [](tagRemapEntry entry) { return entry == tagRemapEntry{}; });
}

// The pan-tilt-zoom projection, one pixel at a time and in double precision. Gives nothing for a pixel so
// close to a limit that rounding may put it on either side.
std::optional<Position> ExactPtzPosition(const PtzTableParams& p, Point pixel) {
    const int Lr = p.lens.Lr, outH = p.output.height;
    // For ground and wall mounts the picture runs from right to left.
    const int i = p.mount == Mount::Ceiling ? pixel.x : p.output.width - 1 - pixel.x;
    const bool wide = p.lens170 && p.mount != Mount::Wall;
    // Pan counts quarter degrees, since 0.00556 is about 1/180. The rounded constants have to
    // stay: at a pan of 1439 they differ from the exact ones by 0.005 radians, or 2.5 pixels at a
    // radius of 500, far beyond what Samples accepts.
    const double pan = p.pan * 3.14159 * 0.25 * 0.00556;
    const double kx = 1.0 * p.window.Width() / p.output.width, ky = 1.0 * p.window.Height() / outH;
    const double z = p.singleView ? ky / 300 / p.zoomLimit : ky / 150 * 0.0222;
    // Narrows the window to 0.453 for a source up to 640 wide and to 0.5625 for a single view of a
    // wider one; otherwise the factor is 1.
    const double m = 1 - (p.source.width <= 640 ? 50 : p.singleView ? 40 : 0) * 0.875 / 80;
    // The perspective divisor is 1 at the middle row of an even height and changes linearly with
    // the tilt toward the top and bottom. At 0 the row looks at the horizon, and below 0 beyond
    // it.
    const double f = 1 - (outH - (pixel.y + outH / 2)) * z * p.tilt;
    const double px = m * (p.window.left - Lr) - 1 + i * m * kx,
                 py = m * (p.window.top - Lr) + pixel.y * m * ky;
    const double dx = std::cos(pan) * px - std::sin(pan) * py, dy = std::sin(pan) * px + std::cos(pan) * py;
    const double rho = 1.115007 * std::hypot(dx, dy);

    const double theta = std::atan((wide ? 11.430509 : 6.3138866) * rho / f / Lr) * 57.295645;
    // Distance from the lens centre is made proportional to the angle, as in an equidistant lens:
    // half of 170 or 162 degrees corresponds to the lens radius, apart from the factor 1.115. The
    // centre itself would be 0 / 0.
    const double scale = rho == 0 ? 0 : theta * 2 * Lr / ((wide ? 170 : 162) * rho / f);
    const Position point{p.lens.u + scale * dy / f, p.lens.v + scale * dx / f};
    // The smallest distance to a limit, positive while the point is inside all of them. The last
    // row and column are excluded because interpolation reads one pixel further.
    const double room = std::min({std::max(Lr - 3, p.source.width / 2) - rho, point.row, point.column,
                                  p.source.height - 2 - point.row, p.source.width - 2 - point.column});
    if (std::abs(f) < 1e-9 || std::abs(room) < 0.01) return std::nullopt;
    return f > 0 && room > 0 ? point : Position{0, 0};
}

TEST(PtzTable, FollowsTheExactProjection) {
    constexpr Size kSources[] = {{640, 480}, {1280, 1024}, {2560, 1920}, {4000, 3000}, {6000, 6000}};
    std::mt19937 random;
    RemapTable table;
    int shown = 0, blank = 0;
    for (int round = 0; round < 400; ++round) {
        const Size source = kSources[round % std::size(kSources)];
        const int radius = source.height / 2 + Between(random, -50, 400);
        const Size window{Between(random, 40, 800), Between(random, 30, 600)};
        const PtzTableParams params{
            .source = source,
            .output = {Between(random, 1, 90), Between(random, 1, 60)},
            .lens = {source.height / 2 + Between(random, -40, 40),
                     source.width / 2 + Between(random, -300, 300), radius},
            .mount = static_cast<Mount>(round % 3),
            .lens170 = random() % 2 == 0,
            .pan = Between(random, 0, 1439),
            .tilt = Between(random, -60, 60),
            .window = Rect::At({radius - window.width / 2, radius - Between(random, 0, 900)}, window),
            .singleView = random() % 2 == 0,
            .zoomLimit = random() % 2 ? 45 : 60};
        ASSERT_TRUE(BuildPtzRemapTable(table, params));

        for (int y = 0; y < params.output.height; ++y) {
            for (int x = 0; x < params.output.width; ++x) {
                const std::optional<Position> expected = ExactPtzPosition(params, {x, y});
                if (!expected) continue;
                ASSERT_TRUE(Samples(table, {x, y}, *expected)) << "round " << round;
                ++(expected->row > 0 ? shown : blank);
            }
        }
    }
    EXPECT_GT(shown, 100000);
    EXPECT_GT(blank, 10000);
}

TEST(PtzTable, SamplesTheLensCentreExactlyAndNothingAtTheHorizon) {
    // The steepest tilt of the widest single view takes its top row exactly to the horizon.
    PtzTableParams params{.source = {1280, 1024},
                          .output = {800, 600},
                          .lens = {500, 650, 480},
                          .tilt = 45,
                          .window = Rect::At({80, 180}, {800, 600}),
                          .singleView = true,
                          .zoomLimit = 45};
    RemapTable table;
    ASSERT_TRUE(BuildPtzRemapTable(table, params));
    // Row 0 is 300 rows above the middle, so the divisor is 1 - 300 x 1 / 300 / 45 x 45 = 0. Row 1
    // leaves 1/300, which is enough to show something.
    EXPECT_TRUE(IsBlankRow(table, 0));
    EXPECT_FALSE(IsBlankRow(table, 1));

    params.singleView = false;
    ASSERT_TRUE(BuildPtzRemapTable(table, params));
    // The projection subtracts 1 from the column: 80 - 480 - 1 + 401 = 0, and 180 - 480 + 300 = 0
    // for the row. Thus column 401, not 400, meets the lens centre.
    EXPECT_EQ(table.Row(300)[401], tagRemapEntry::At(500, 650, 1280));
}

// The middle of the one bright line that crosses column x between two rows.
double LineRow(const TestImage& image, int x, int firstRow, int endRow) {
    double sum = 0, weighted = 0;
    for (int y = firstRow; y < endRow; ++y) {
        sum += image.Level(x, y);
        weighted += y * image.Level(x, y);
    }
    // Levels act as weights, which finds the line to a fraction of a row. A stretch that is wholly
    // black gives 0 / 0, and EXPECT_NEAR fails on that.
    return weighted / sum;
}

TEST(LensTables, AGridSeenThroughTheLensComesOutStraight) {
    constexpr Size kFrame{800, 800};
    constexpr int kCentre = 400;
    // What an equidistant lens shows of a grid one unit away whose lines are `pitch` apart.
    const auto photograph = [&](double radiansPerPixel, double pitch) {
        return TestImage::Painted(kFrame, [=](int x, int y) {
            const double distance = std::max(std::hypot(x - kCentre, y - kCentre), 1e-9);
            // The tangent turns an angle into a distance on the grid's plane. The angle is held at
            // 1.5 because the corners of the first lens lie beyond a right angle, 1.571, where the
            // tangent changes sign.
            const double scale = std::tan(std::min(distance * radiansPerPixel, 1.5)) / distance / pitch;
            // Lines lie at half cells, so the middle of the picture is the middle of a cell.
            const double offLine = std::min(std::abs(std::remainder((x - kCentre) * scale - 0.5, 1)),
                                            std::abs(std::remainder((y - kCentre) * scale - 0.5, 1)));
            return 255 * std::max(0.0, 1 - offLine / 0.08);
        });
    };
    // Follows two lines across the middles of five cells, the grid's centre being at `centre`.
    const auto expectStraight = [](const TestImage& view, Point centre, int cell) {
        for (const int line : {-2, 1}) {
            const int top = centre.y + line * cell;
            for (int x = centre.x - 2 * cell; x <= centre.x + 2 * cell; x += cell) {
                EXPECT_NEAR(LineRow(view, x, top, top + cell), top + cell / 2.0, 0.3) << "column " << x;
            }
        }
    };
    RemapTable table;
    TestImage view(kFrame);

    // This lens has 90.3 degrees at its radius, and one unit of the plane covers 56.8 x 4 output pixels.
    ASSERT_TRUE(BuildPtzRemapTable(table, {.source = kFrame,
                                           .output = kFrame,
                                           .lens = {kCentre, kCentre, 400},
                                           .window = Rect::At({301, 300}, {200, 200})}));
    // A pitch of 140 / 227.27 units comes out as cells of 140 pixels. The window starts at 301 so
    // that -99 - 1 + 400 / 4 = 0 puts the lens centre at column 400.
    ASSERT_TRUE(RemapTableDispatch(table, photograph(1.5763 / 400, 140 / 227.27).View(), view.View(), {}));
    expectStraight(view, {kCentre, kCentre}, 140);

    // This one has 60 degrees at its radius, where the plane is tan 60 units from its centre.
    ASSERT_TRUE(BuildPerspectiveTable(table, PerspectiveTableParams::For(kFrame, 120)));
    ASSERT_TRUE(
        RemapTableDispatch(table, photograph(1.0472 / 400, 140 * 1.7321 / 400).View(), view.View(), {}));
    expectStraight(view, {kCentre, kCentre}, 140);
}

TEST(RingTable, UnwrapsEachMountItsOwnWay) {
    RingTableParams params{
        .source = {640, 480}, .lens = {240, 320, 100}, .startAngle = 1440 + 90, .outputWidth = 1440};
    RemapTable table;

    ASSERT_TRUE(BuildRingUnwrapTable(table, params));
    EXPECT_EQ(table.OutputSize(), (Size{1440, 97}));
    EXPECT_TRUE(IsBlankRow(table, 6));
    // Up to row 16 the distance from the centre is 1.5 times the row, so row 7 reaches 10.5 and
    // row 16 reaches 24, yet from row 17 on it is the row itself.
    EXPECT_TRUE(Samples(table, {0, 7}, {250.5, 320}));
    EXPECT_TRUE(Samples(table, {0, 16}, {264, 320}));
    EXPECT_TRUE(Samples(table, {0, 17}, {257, 320}));
    EXPECT_TRUE(Samples(table, {360, 96}, {240, 224}));
    EXPECT_TRUE(Samples(table, {1080, 50}, {240, 370}));

    params.type = Mount::Ground;
    ASSERT_TRUE(BuildRingUnwrapTable(table, params));
    EXPECT_TRUE(IsBlankRow(table, 19));
    EXPECT_TRUE(Samples(table, {1439, 20}, {220, 320}));
    EXPECT_TRUE(Samples(table, {1439 - 360, 50}, {240, 370}));

    params.type = Mount::Wall;
    ASSERT_TRUE(BuildRingUnwrapTable(table, params));
    EXPECT_TRUE(Samples(table, {637, 10}, {60, 637}));
    EXPECT_TRUE(Samples(table, {638, 10}, {0, 0}));
}

TEST(RingTable, ACeilingStripEndsWithThePixelsOfTheSource) {
    RemapTable table;
    ASSERT_TRUE(
        BuildRingUnwrapTable(table, {.source = {640, 480}, .lens = {240, 320, 230}, .outputWidth = 1440}));
    EXPECT_FALSE(IsBlankRow(table, 211));  // 477 x 640 = 212 x 1440
    EXPECT_TRUE(IsBlankRow(table, 212));
}

TEST(StripTables, BuildNothingForATinyLensOrSource) {
    RemapTable table;
    const auto ring = [&](int sourceWidth, int radius) {
        return BuildRingUnwrapTable(
            table, {.source = {sourceWidth, 240}, .lens = {120, 160, radius}, .outputWidth = 8});
    };
    // This success fills the table first, so that the emptiness checked below must come from the
    // failure that follows it.
    EXPECT_TRUE(ring(321, 4));
    EXPECT_FALSE(ring(320, 100));
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_FALSE(ring(321, 3));
    EXPECT_FALSE(BuildCurveTable(table, {640, 480}, {240, 320, 3}, 8));
}

TEST(CurveTable, NarrowsTowardTheTopAndBottom) {
    RemapTable table;
    ASSERT_TRUE(BuildCurveTable(table, {640, 480}, {240, 320, 200}, 400));
    EXPECT_EQ(table.OutputSize(), (Size{400, 199}));
    EXPECT_TRUE(Samples(table, {200, 100}, {240, 320}));
    // The middle row spans the full radius of 200 to each side, 320 - 200 = 120; the top row spans
    // half of it, 320 - 100 = 220.
    EXPECT_TRUE(Samples(table, {0, 100}, {240, 120}));
    EXPECT_TRUE(Samples(table, {0, 0}, {70, 220}));

    // Columns further than twice the radius from the middle stay blank.
    ASSERT_TRUE(BuildCurveTable(table, {640, 480}, {240, 320, 200}, 1000));
    EXPECT_TRUE(Samples(table, {100, 100}, {0, 0}));
    // Column 105 is 395 from the middle at 500, and 395 x 400 / 1000 = 158 source pixels, giving
    // 320 - 158 = 162.
    EXPECT_TRUE(Samples(table, {105, 100}, {240, 162}));
}

TEST(PerspectiveTable, BuildsTheLastRowAndKeepsColumnsInTheirRow) {
    RemapTable table;
    ASSERT_TRUE(BuildPerspectiveTable(table, PerspectiveTableParams::For({60, 200}, 120)));
    EXPECT_TRUE(Samples(table, {59, 100}, {100, 59}));
    EXPECT_TRUE(Samples(table, {0, 100}, {100, 0}));
    EXPECT_TRUE(Samples(table, {0, 199}, {197.0315, 0.5965}));
    EXPECT_TRUE(Samples(table, {30, 199}, {198, 58}));
}

TEST(PerspectiveTable, HoldsTheFieldOfViewToWhatALensCanHave) {
    RemapTable table, expected;
    for (const auto& [given, taken] : {std::pair{0, 1}, {180, 179}, {INT32_MAX, 179}}) {
        ASSERT_TRUE(BuildPerspectiveTable(table, PerspectiveTableParams::For({64, 48}, given)));
        ASSERT_TRUE(BuildPerspectiveTable(expected, PerspectiveTableParams::For({64, 48}, taken)));
        EXPECT_TRUE(std::ranges::equal(table.Row(10), expected.Row(10))) << given;
    }
}

TEST(LensTables, NoEntryLeavesItsSourceWhateverTheParameters) {
    std::mt19937 random;
    RemapTable table;
    int built = 0;
    const auto check = [&](const char* builder, auto build) {
        // An entry that the builder skipped would keep this value.
        constexpr Size kLargest{70, 400};
        ASSERT_TRUE(table.Resize(kLargest, kLargest));
        std::fill_n(table.Row(0).data(), kLargest.width * kLargest.height, tagRemapEntry{999, 999, -3});

        const bool succeeded = build();
        ASSERT_EQ(table.IsEmpty(), !succeeded) << builder;
        built += succeeded;
        const Size source = table.SourceSize();
        for (int y = 0; y < table.OutputSize().height; ++y) {
            for (const tagRemapEntry& entry : table.Row(y)) {
                const int row = entry.offset / 3 / source.width, column = entry.offset / 3 % source.width;
                ASSERT_TRUE(entry.offset >= 0 && entry.offset % 3 == 0 && row <= source.height - 2 &&
                            column <= source.width - 2 && entry.rowWeight < 256 && entry.columnWeight < 256)
                    << builder << ", row " << y;
            }
        }
    };

    // An ASSERT inside check leaves that lambda alone, so the loop itself has to stop on a
    // failure.
    for (int round = 0; round < 400 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        const auto any = [&](int low, int high) { return MaybeWild(random, low, high); };
        // The ranges reach past what the strip builders accept, such as sources 320 wide or radii
        // up to 3, so refusals are tried too.
        const Size source{any(250, 500), any(2, 400)}, output{any(1, 70), any(1, 50)};
        const LensCircle lens{any(-50, 450), any(-50, 550), any(1, 400)};
        const auto mount = static_cast<Mount>(round % 3);
        const Rect window{any(-200, 300), any(-200, 300), any(0, 700), any(0, 700)};
        const PtzTableParams ptz{source,           output,       lens,   mount,         round % 2 == 0,
                                 any(-2000, 2000), any(-90, 90), window, round % 4 < 2, any(45, 60)};
        const RingTableParams ring{source, lens, mount, any(-2000, 2000), output.width};
        const PerspectiveTableParams perspective{output, {any(-9, 79), any(-9, 59)}, any(1, 60), any(0, 180)};

        check("pan-tilt-zoom", [&] { return BuildPtzRemapTable(table, ptz); });
        check("ring", [&] { return BuildRingUnwrapTable(table, ring); });
        check("curve", [&] { return BuildCurveTable(table, source, lens, output.width); });
        check("perspective", [&] { return BuildPerspectiveTable(table, perspective); });
    }
    // More than half of the 1600 builds must succeed, or the checks on entries would have had
    // little to look at.
    EXPECT_GT(built, 800);
}

}  // namespace
}  // namespace orbilens
