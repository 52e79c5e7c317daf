// Images for the tests of the pixel code.
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "render/core/image.h"

namespace orbilens {

// Holds exactly its pixels, so that the address sanitizer sees the first byte too many.
struct TestImage {
    explicit TestImage(Size extent, uint8_t level = 0)
        : size(extent), bytes(3u * size.width * size.height, level) {}

    static TestImage Noise(Size extent, std::mt19937& random) {
        TestImage image(extent);
        std::ranges::generate(image.bytes, std::ref(random));
        return image;
    }

    // A grey picture whose level is level(x, y).
    template <typename Level>
    static TestImage Painted(Size extent, Level level) {
        TestImage image(extent);
        for (int y = 0; y < extent.height; ++y) {
            for (int x = 0; x < extent.width; ++x) {
                std::fill_n(image.View().Row(y) + 3 * x, 3, static_cast<uint8_t>(level(x, y)));
            }
        }
        return image;
    }

    RgbView View() { return {bytes.data(), size.width, size.height}; }
    ConstRgbView View() const { return {bytes.data(), size.width, size.height}; }

    int Level(int x, int y) const { return View().Row(y)[3 * x]; }
    std::vector<int> Column(int x) const {
        std::vector<int> levels;
        for (int y = 0; y < size.height; ++y) levels.push_back(Level(x, y));
        return levels;
    }

    Size size;
    std::vector<uint8_t> bytes;
};

inline int Between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution(low, high)(random);
}

// Mostly an everyday value, now and then one that a damaged settings file could hold.
inline int MaybeWild(std::mt19937& random, int low, int high) {
    constexpr int kWild[] = {INT32_MIN, -1000000, -1, 0, 1, 3, 1000000, INT32_MAX};
    return random() % 6 ? Between(random, low, high) : kWild[random() % std::size(kWild)];
}

}  // namespace orbilens
