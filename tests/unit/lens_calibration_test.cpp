/*
 * Checks the arithmetic that derives lens circles for other picture sizes, and the editor that
 * adjusts a circle with the mouse. A circle is given as u, v, Lr, Sr, where u runs down the
 * picture and v across it.
 */
#include <array>
#include <cstring>
#include <utility>

#include <gtest/gtest.h>

#include "viewer/derived_circles.h"
#include "viewer/dialogs/circle_editor.h"

namespace orbilens {
namespace {

using Grip = CircleEditor::Grip;

std::array<int, 4> Words(const FELensCircle& set) {
    return {set.u, set.v, set.Lr, set.Sr};
}

TEST(DerivedCircles, ALargeSensorGivesTheSmallerSizesTheirCircles) {
    FEParams record;
    // A value planted beforehand shows what FillCircleSets leaves alone: Sr of this set is still 7
    // afterwards.
    record.circle3M.Sr = 7;
    FillCircleSets(record, {2560, 1920}, {960, 1280, 960, 960});
    EXPECT_EQ(Words(record.circle5M), (std::array{960, 1280, 960, 960}));
    EXPECT_EQ(Words(record.circle3M), (std::array{972, 1024, 960, 7}));
    EXPECT_EQ(Words(record.circle2M), (std::array{675, 906, 675, 675}));
    EXPECT_EQ(Words(record.circle1M), (std::array{562, 747, 562, 562}));
    EXPECT_EQ(Words(record.circle2048), (std::array{0, 0, 0, 0}));

    FillCircleSets(record, {1440, 1080}, {540, 720, 540, 540});
    EXPECT_EQ(Words(record.circle1M), (std::array{480, 627, 480, 480}));
}

TEST(DerivedCircles, AnUnknownSizeHasTheGenericCircleOnly) {
    FEParams record;
    FillCircleSets(record, {2048, 2048}, {500, 700, 450, 440});
    FEParams expected{.nW = 2048, .nH = 2048, .genericV = 700, .genericU = 500, .genericLr = 450};
    // Compares the whole records, so a stray write to another set is caught.
    EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);
}

TEST(CircleEditor, ShowsEachSourceAtItsOwnSize) {
    // Heights become 480, except that 2048 x 1944 is quartered to 512 x 486. Widths are multiples
    // of four: 1920 * 480 / 1080 = 853 becomes 852, and 200 * 480 / 32000 = 3 becomes 4.
    const std::pair<Size, Size> cases[] = {{{2048, 1536}, {640, 480}}, {{2048, 1944}, {512, 486}},
                                           {{1280, 1024}, {600, 480}}, {{1440, 1440}, {480, 480}},
                                           {{1920, 1080}, {852, 480}}, {{200, 32000}, {4, 480}}};
    for (const auto& [source, display] : cases)
        EXPECT_EQ(AlignmentDisplaySize(source), display) << source.width;
}

TEST(CircleEditor, TheRimStopsAtItsLimitsAndTheInsideMoves) {
    // The picture is shown at half size, so the circle sits at (320, 240) with radius 200, and
    // both (320, 40) and (520, 240) lie on its rim.
    CircleEditor editor({1280, 960}, {480, 640, 400, 400});
    EXPECT_EQ(editor.Result(), LensCircle{});

    editor.OnMouseMove({320, 40}, false);
    EXPECT_EQ(editor.CurrentGrip(), Grip::ResizeV);
    EXPECT_EQ(editor.Result(), (LensCircle{480, 640, 400, 400}));
    editor.OnMouseMove({520, 240}, false);
    EXPECT_EQ(editor.CurrentGrip(), Grip::ResizeH);

    // The distance 900 - 320 = 580 means 1160 in the picture and is held to 704. The rim then
    // shows at 320 + 704 / 2 = 672, where the next grip takes hold; pulling in to 330 stops at 60.
    editor.OnMouseMove({900, 240}, true);
    EXPECT_EQ(editor.Result().Lr, 704);
    editor.OnMouseMove({672, 240}, false);
    editor.OnMouseMove({330, 240}, true);
    EXPECT_EQ(editor.Result().Lr, 60);

    // Inside the circle a drag moves it: 5 across and 10 down, doubled, add 10 to v and 20 to u.
    editor.OnMouseMove({335, 250}, true);
    EXPECT_EQ(editor.Result(), (LensCircle{500, 650, 60, 60}));
}

}  // namespace
}  // namespace orbilens
