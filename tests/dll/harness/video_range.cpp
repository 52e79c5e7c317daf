/*
 * Converts colours between the full range and the narrow one of video. Both directions go through
 * WithLuma, which sets a new brightness and scales each channel's distance from the old one, so a
 * grey stays grey.
 */
#include "dll/harness/video_range.h"

#include <windows.h>

#include <algorithm>

namespace harness {
namespace {

constexpr double kBlackLevel = 16;
constexpr double kLumaScale = 219 / 255.0;
constexpr double kChromaScale = 224 / 255.0;

double Luma(Color color) {
    return 0.299 * color.red + 0.587 * color.green + 0.114 * color.blue;
}

Color WithLuma(Color color, double luma, double chromaScale) {
    const double old = Luma(color);
    const auto channel = [&](int level) {
        // Adding 0.5 rounds to the nearest level, and the clamp catches saturated colours that
        // leave 0 to 255.
        return std::clamp(static_cast<int>(luma + (level - old) * chromaScale + 0.5), 0, 255);
    };
    return Rgb(channel(color.red), channel(color.green), channel(color.blue));
}

}  // namespace

bool IsWine() {
    static const bool isWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return isWine;
}

Picture InGraphicsColors(const Picture& source) {
    return {source.Extent(), [&](Point point) { return InGraphicsColors(source.At(point)); }};
}

Color InGraphicsColors(Color color) {
    // White has luma 255 and becomes 16 + 255 * 219 / 255 = 235; black becomes 16.
    return IsWine() ? WithLuma(color, kBlackLevel + Luma(color) * kLumaScale, kChromaScale) : color;
}

Color Widened(Color color) {
    return WithLuma(color, (Luma(color) - kBlackLevel) / kLumaScale, 1 / kChromaScale);
}

}  // namespace harness
