/*
 * Compares the remap kernels byte for byte with a slow scalar model, then the dispatchers with one
 * direct kernel call over the whole table. Random tables and images feed both, and the generators
 * start from their default seed, so a failure repeats on the next run. The last test checks that
 * mismatched images are refused before a pixel is written.
 */
#include "render/core/remap.h"

#include <gtest/gtest.h>

#include "core/test_images.h"
#include "render/core/image_copy.h"

namespace orbilens {
namespace {

// Favours the weights and the corners where a kernel would overflow or overread.
tagRemapEntry RandomEntry(Size source, std::mt19937& random) {
    // The range overshoots by half on both sides, so clamping puts about a quarter of the draws on
    // 0 and another quarter on last.
    const auto pick = [&](int last) {
        return std::clamp(Between(random, -last / 2, last + last / 2), 0, last);
    };
    // Row and column stop at size - 2 because a kernel also reads the next pixel and the next row,
    // so a source needs at least 2 x 2 pixels.
    return {static_cast<uint16_t>(pick(255)), static_cast<uint16_t>(pick(255)),
            3 * (pick(source.height - 2) * source.width + pick(source.width - 2))};
}

RemapTable RandomTable(Size source, Size output, std::mt19937& random) {
    RemapTable table;
    EXPECT_TRUE(table.Resize(source, output));
    for (int y = 0; y < output.height; ++y) {
        for (tagRemapEntry& entry : table.Row(y)) entry = RandomEntry(source, random);
    }
    return table;
}

// Dropping the low 16 bits of each term loses more than dropping them from the sum: four pixels of
// 255 with both weights at 128 give 4 * 63 = 252 instead of 255.
enum class Arithmetic { TruncateSum, TruncateTerms, Nearest };

uint8_t Expected(Arithmetic arithmetic, const uint8_t* p, int rowBytes, int a, int b) {
    if (arithmetic == Arithmetic::Nearest) return p[0];
    int sum = 0;
    for (int term : {p[0] * (256 - a) * (256 - b), p[3] * (256 - a) * b, p[rowBytes] * a * (256 - b),
                     p[rowBytes + 3] * a * b}) {
        sum += arithmetic == Arithmetic::TruncateTerms ? term & ~0xFFFF : term;
    }
    return static_cast<uint8_t>(sum >> 16);
}

TEST(RemapKernels, GiveTheirExactBitsForAnyCountAndAlignment) {
    const struct {
        const char* name;
        RemapKernelProc kernel;
        Arithmetic arithmetic;
    } kKernels[] = {{"C", RemapBilinear_C, Arithmetic::TruncateSum},
                    {"SSE2", RemapBilinear_SSE2, Arithmetic::TruncateTerms},
                    {"SSSE3", RemapBilinear_SSSE3, Arithmetic::TruncateTerms},
                    {"nearest", RemapTablePlain, Arithmetic::Nearest}};
    constexpr uint8_t kGuard = 0xA5;

    std::mt19937 random;
    // The counts include the empty table and the odd remainders that a vector loop leaves to its
    // tail.
    for (int count = 0; count < 300; ++count) {
        const Size size{Between(random, 2, 9), Between(random, 2, 9)};
        const TestImage source = count % 10 ? TestImage::Noise(size, random) : TestImage(size, 255);
        const int skip = Between(random, 0, 3);
        std::vector<tagRemapEntry> table(skip + count);
        std::ranges::generate(table, [&] { return RandomEntry(size, random); });

        for (const auto& [name, kernel, arithmetic] : kKernels) {
            if (kernel == RemapBilinear_SSSE3 && !__builtin_cpu_supports("ssse3")) continue;
            // The guard bytes around the output are compared as well, so a write outside the 3 *
            // count bytes fails the test.
            std::vector<uint8_t> actual(skip + 3 * count + 16, kGuard), expected = actual;
            for (int i = 0; i < 3 * count; ++i) {
                const tagRemapEntry entry = table[skip + i / 3];
                expected[skip + i] = Expected(arithmetic, &source.bytes[entry.offset + i % 3], 3 * size.width,
                                              entry.rowWeight, entry.columnWeight);
            }
            kernel(source.bytes.data(), &actual[skip], table.data() + skip, size.width, 0, count, 1);
            ASSERT_EQ(actual, expected) << name << ", " << count << " entries";
        }
    }
}

TEST(RemapKernels, TheFastestOneIsPicked) {
    EXPECT_EQ(PickRemapKernel(), __builtin_cpu_supports("ssse3") ? RemapBilinear_SSSE3 : RemapBilinear_SSE2);
}

TEST(RemapDispatch, BandsAndRowOrderLeaveThePixelsAsTheyAre) {
    constexpr Size kSource{31, 17}, kOutput{101, 39};  // several tiles, and parts of them
    std::mt19937 random;
    const TestImage source = TestImage::Noise(kSource, random);
    const RemapTable table = RandomTable(kSource, kOutput, random);

    for (const bool bestQuality : {true, false}) {
        RemapOptions options{PickRemapKernel(), bestQuality};
        // Without best quality the nearest kernel must be used, whatever options.kernel holds.
        TestImage expected(kOutput), whole(kOutput), banded(kOutput), flipped(kOutput);
        (bestQuality ? options.kernel : RemapTablePlain)(source.bytes.data(), expected.bytes.data(),
                                                         table.Row(0).data(), kSource.width, 0, 101, 39);

        ASSERT_TRUE(RemapTableDispatch(table, source.View(), whole.View(), options));
        EXPECT_EQ(whole.bytes, expected.bytes);

        options.flip = true;
        // Flipped, the first table rows land at the end of the buffer: rows 0 to 3 go to output
        // rows 35 to 38, and rows 4 to 38 go to 0 to 34.
        ASSERT_TRUE(RemapTableRowsDispatch(table, 0, source.View(), banded.View().Rows(35, 4), options));
        ASSERT_TRUE(RemapTableRowsDispatch(table, 4, source.View(), banded.View().Rows(0, 35), options));
        ASSERT_TRUE(CopyImageFlip(expected.View(), flipped.View(), true));
        EXPECT_EQ(banded.bytes, flipped.bytes);
    }
}

TEST(RemapDispatch, RefusesImagesThatTheTableWasNotBuiltFor) {
    std::mt19937 random;
    RemapTable table = RandomTable({8, 8}, {4, 4}, random);
    const TestImage source({8, 8}, 200);
    TestImage output({4, 4}), wide({5, 4});

    EXPECT_FALSE(RemapTableDispatch(table, source.View().Rows(0, 7), output.View(), {}));
    EXPECT_FALSE(RemapTableDispatch(table, {nullptr, 8, 8}, output.View(), {}));
    EXPECT_FALSE(RemapTableDispatch(table, source.View(), output.View().Rows(0, 3), {}));
    EXPECT_FALSE(RemapTableRowsDispatch(table, 0, source.View(), wide.View(), {}));
    // With 4 output rows, 1 runs one row past the table, and INT32_MAX would overflow if the row
    // count were simply added.
    for (const int firstRow : {-1, 1, INT32_MAX}) {
        EXPECT_FALSE(RemapTableRowsDispatch(table, firstRow, source.View(), output.View(), {}));
    }

    // A rebuild that fails must not leave the old entries in use.
    EXPECT_FALSE(table.Resize({8, 8}, {30000, 30000}));
    EXPECT_FALSE(RemapTableDispatch(table, source.View(), output.View(), {}));
    // The source is 200 throughout, so a pixel written by a refused call would show against the
    // zeros.
    EXPECT_EQ(output.bytes, TestImage({4, 4}).bytes);
}

}  // namespace
}  // namespace orbilens
