// What the benchmarks share: the sizes they work on, pictures of noise, and the clock.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "render/core/image.h"

namespace orbilens::bench {

constexpr Size kFrame{2560, 1920};
constexpr Size kView{1920, 1080};

// Work that fails is quick, and must not pass for a result.
inline void Require(bool succeeded, const char* what) {
    if (succeeded) return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::exit(EXIT_FAILURE);
}

template <int kBytesPerPixel>
Image<kBytesPerPixel> Noise(Size size) {
    Image<kBytesPerPixel> image;
    Require(image.Resize(size), "allocating an image");
    std::generate_n(image.View().pixels, image.View().Bytes(), std::mt19937{});
    return image;
}

// Prints the time of `work`, which fills `output` and returns whether it could. The best of several runs is
// the figure that other load on the computer disturbs least.
template <typename Work>
void Measure(const char* name, Size output, Work work, int runs = 30) {
    using Clock = std::chrono::steady_clock;
    Require(work(), name);  // allocates, and warms the caches

    auto best = Clock::duration::max();
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        Require(work(), name);
        best = std::min(best, Clock::now() - start);
    }
    const double ms = std::chrono::duration<double, std::milli>(best).count();
    std::printf("%-36s %4dx%-4d %8.3f ms %7.3f ns/output pixel\n", name, output.width, output.height, ms,
                ms * 1e6 / output.width / output.height);
    std::fflush(stdout);
}

}  // namespace orbilens::bench
