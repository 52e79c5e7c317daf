#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dll/harness/shapes.h"

namespace harness {

// One RGB24 pixel.
struct Color {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;

    bool operator==(const Color&) const = default;
};
std::ostream& operator<<(std::ostream& out, Color color);

constexpr Color Rgb(int red, int green, int blue) {
    return {static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red)};
}

constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kGreen = Rgb(0, 255, 0);
constexpr Color kBlue = Rgb(0, 0, 255);

// The largest difference in any channel.
int Distance(Color a, Color b);

// RGB24 pixels, top row first.
class Picture {
public:
    Picture() = default;
    Picture(Size size, Color color);
    Picture(Size size, const std::function<Color(Point)>& paint);
    // Copies rows that follow each other without gaps, such as those of a snapshot.
    static Picture FromRgb24(const uint8_t* pixels, Size size);

    Size Extent() const { return m_size; }
    const std::vector<Color>& Pixels() const { return m_pixels; }
    Color At(Point point) const { return m_pixels.at(Index(point)); }

    void Fill(Rect area, Color color);
    void Paste(const Picture& part, Point corner);
    Picture Crop(Rect area) const;
    Picture Scaled(Size size) const;
    Picture UpsideDown() const;
    Picture Mirrored() const;

    // The part of the pixels, from 0 to 1, that have about this colour.
    double Share(Color color, int tolerance = 24) const;

    // Writes build/PRESET/pictures/SUITE.TEST.name.png, to be looked at.
    std::filesystem::path Save(const std::string& name) const;

    bool operator==(const Picture&) const = default;

private:
    size_t Index(Point point) const { return static_cast<size_t>(point.y) * m_size.width + point.x; }

    Size m_size;
    std::vector<Color> m_pixels;
};
// Saves the picture and prints the name of the file.
std::ostream& operator<<(std::ostream& out, const Picture& picture);

// The mean Distance of their pixels; 255 if they differ in size.
double Difference(const Picture& a, const Picture& b);

// For EXPECT_TRUE: whether the Difference is within the tolerance. If it is not, both pictures are saved.
testing::AssertionResult LooksLike(const Picture& actual, const Picture& expected, double tolerance = 3);

}  // namespace harness
