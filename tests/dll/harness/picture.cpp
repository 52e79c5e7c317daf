/*
 * Holds pictures as one row-major vector of pixels and gives tests the means to build, compare and
 * save them. Crops, scalings and flips go through the painting constructor, which asks a function
 * for the colour at each point, so the source stays as it is. Difference reduces two pictures to
 * one number, and LooksLike turns that into a test result. Printing a picture writes it to disk,
 * so a failed LooksLike leaves both pictures behind to look at.
 */
#include "dll/harness/picture.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "dll/harness/library.h"
#include "dll/harness/png.h"

namespace harness {

// The unary plus promotes each uint8_t to int, since a stream would print the bare byte as a
// character.
std::ostream& operator<<(std::ostream& out, Color color) {
    return out << "Rgb(" << +color.red << ", " << +color.green << ", " << +color.blue << ')';
}

int Distance(Color a, Color b) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

Picture::Picture(Size size, Color color)
    : m_size(size), m_pixels(static_cast<size_t>(size.width) * size.height, color) {}

Picture::Picture(Size size, const std::function<Color(Point)>& paint) : Picture(size, kBlack) {
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) m_pixels[Index({x, y})] = paint({x, y});
    }
}

Picture Picture::FromRgb24(const uint8_t* pixels, Size size) {
    Picture picture(size, kBlack);
    // This relies on Color being exactly three bytes in the order blue, green, red. The source
    // must hold width * height * 3 bytes.
    std::memcpy(static_cast<void*>(picture.m_pixels.data()), pixels, picture.m_pixels.size() * sizeof(Color));
    return picture;
}

// The area is clipped on all four sides, so it may overhang the picture or miss it altogether.
void Picture::Fill(Rect area, Color color) {
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, m_size.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, m_size.width); ++x) {
            m_pixels[Index({x, y})] = color;
        }
    }
}

// Only what overhangs on the right and at the bottom is cut off, so the corner must not be
// negative.
void Picture::Paste(const Picture& part, Point corner) {
    for (int y = 0; y < std::min(part.m_size.height, m_size.height - corner.y); ++y) {
        for (int x = 0; x < std::min(part.m_size.width, m_size.width - corner.x); ++x) {
            m_pixels.at(Index({corner.x + x, corner.y + y})) = part.At({x, y});
        }
    }
}

// The area must lie within the picture. At checks only the index into the vector, so a column past
// the right edge would read from the next row.
Picture Picture::Crop(Rect area) const {
    return {area.Extent(), [&](Point point) { return At({area.left + point.x, area.top + point.y}); }};
}

Picture Picture::Scaled(Size size) const {
    return {size, [&](Point point) {
                // Takes the nearest source pixel under the middle of each new one. From width 4 to
                // width 2, x = 0 gives 1 * 4 / 4 = 1 and x = 1 gives 3 * 4 / 4 = 3.
                return At({(2 * point.x + 1) * m_size.width / (2 * size.width),
                           (2 * point.y + 1) * m_size.height / (2 * size.height)});
            }};
}

Picture Picture::UpsideDown() const {
    return {m_size, [&](Point point) { return At({point.x, m_size.height - 1 - point.y}); }};
}

Picture Picture::Mirrored() const {
    return {m_size, [&](Point point) { return At({m_size.width - 1 - point.x, point.y}); }};
}

double Picture::Share(Color color, int tolerance) const {
    if (m_pixels.empty()) return 0;
    const auto matches = [&](Color pixel) { return Distance(pixel, color) <= tolerance; };
    return static_cast<double>(std::ranges::count_if(m_pixels, matches)) / m_pixels.size();
}

std::filesystem::path Picture::Save(const std::string& name) const {
    std::string file = name + ".png";
    // Outside a running test there is no test info, and the name stands alone.
    if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info()) {
        file = std::string(test->test_suite_name()) + '.' + test->name() + '.' + file;
    }
    // The names of parameterized tests contain slashes, which would otherwise be read as folders.
    std::ranges::replace(file, '/', '-');
    const std::filesystem::path folder = BinFolder().parent_path() / "pictures";
    std::filesystem::create_directories(folder);
    WritePng(*this, folder / file);
    return folder / file;
}

std::ostream& operator<<(std::ostream& out, const Picture& picture) {
    // The count is shared by all threads, so pictures printed at the same time still get different
    // numbers.
    static std::atomic<int> count;
    const std::filesystem::path file = picture.Save(std::to_string(++count));
    return out << "a picture of " << picture.Extent() << " (pictures/" << file.filename().string() << ')';
}

double Difference(const Picture& a, const Picture& b) {
    // 255 is the largest possible Distance. Two empty pictures get it too, which also avoids a
    // division by zero.
    if (a.Extent() != b.Extent() || a.Pixels().empty()) return 255;
    int64_t sum = 0;
    for (size_t i = 0; i < a.Pixels().size(); ++i) sum += Distance(a.Pixels()[i], b.Pixels()[i]);
    return static_cast<double>(sum) / a.Pixels().size();
}

testing::AssertionResult LooksLike(const Picture& actual, const Picture& expected, double tolerance) {
    const double difference = Difference(actual, expected);
    if (difference <= tolerance)
        return testing::AssertionSuccess() << "the difference is only " << difference;
    return testing::AssertionFailure() << actual << " differs by " << difference << " from " << expected;
}

}  // namespace harness
