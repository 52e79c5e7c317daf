/*
 * Converts an upright picture into the bytes a host would deliver, and back. The constructor and
 * Decode share RowBytes and RowOffset, so both agree on the row order and on rows without padding.
 * YUY2 loses some colour, since two neighbours share their chroma, whereas RGB24 comes back
 * exactly.
 */
#include "dll/harness/frame.h"

#include <algorithm>
#include <cstring>

namespace harness {
namespace {

// A row of 640 pixels takes 1280 bytes as YUY2 and 1920 as RGB24.
size_t RowBytes(const Frame& frame) {
    return static_cast<size_t>(frame.size.width) * (frame.form.format == FE_FMT_YUV ? 2 : 3);
}

// Bottom-up, the top row of a picture 480 high is stored as row 479, at the end of the bytes.
size_t RowOffset(const Frame& frame, int y) {
    return RowBytes(frame) * (frame.form.bottomUp ? frame.size.height - 1 - y : y);
}

// BT.601 with limited range. Each pixel holds its luma and, in turn, the U and the V of its pair.
void EncodeYuy2(const Color* pixels, int width, BYTE* row) {
    for (int x = 0; x < width; ++x) {
        const Color own = pixels[x];
        // Flipping the lowest bit pairs 0 with 1, 2 with 3 and so on. In a row of 5, pixel 4 has
        // no partner and is paired with itself.
        const Color other = pixels[std::min(x ^ 1, width - 1)];
        const int red = own.red + other.red;
        const int green = own.green + other.green;
        const int blue = own.blue + other.blue;
        // Even pixels carry U and odd ones V. The colours are sums of two pixels, so the chroma is
        // shifted by 9 where the luma is shifted by 8. White gives a luma of 235 and a chroma of
        // 128.
        const int chroma = x % 2 ? 112 * red - 94 * green - 18 * blue : -38 * red - 74 * green + 112 * blue;
        row[2 * x] = static_cast<BYTE>(16 + ((66 * own.red + 129 * own.green + 25 * own.blue + 128) >> 8));
        row[2 * x + 1] = static_cast<BYTE>(128 + ((chroma + 256) >> 9));
    }
}

Color DecodeYuy2(const BYTE* row, int width, int x) {
    const int luma = 298 * (row[2 * x] - 16) + 128;
    const int u = row[2 * (x & ~1) + 1] - 128;
    // The last pixel of an odd row has no V stored, so a neutral 0 is used rather than a byte
    // beyond the row.
    const int v = (x | 1) < width ? row[2 * (x | 1) + 1] - 128 : 0;
    // Rounding and strong chroma can lead outside 0 to 255, which would wrap in a byte.
    const auto channel = [&](int chroma) { return std::clamp((luma + chroma) >> 8, 0, 255); };
    return Rgb(channel(409 * v), channel(-100 * u - 208 * v), channel(516 * u));
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Form form) {
    return out << (form.format == FE_FMT_YUV ? "YUY2" : "RGB24") << (form.bottomUp ? " bottom-up" : "");
}

Frame::Frame(const Picture& picture, Form inForm) : size(picture.Extent()), form(inForm) {
    bytes.resize(RowBytes(*this) * size.height);
    for (int y = 0; y < size.height; ++y) {
        const Color* pixels = picture.Pixels().data() + static_cast<size_t>(y) * size.width;
        BYTE* row = bytes.data() + RowOffset(*this, y);
        if (form.format == FE_FMT_YUV) {
            EncodeYuy2(pixels, size.width, row);
        } else {
            // Relies on Color being three bytes in the order red, green, blue, the order in which
            // Decode reads them.
            std::memcpy(row, pixels, RowBytes(*this));
        }
    }
}

Frame::Frame(Size ofSize, Color color, Form inForm) : size(ofSize), form(inForm) {
    // All rows are alike, so one is encoded and repeated, and bottomUp makes no difference to the
    // bytes.
    const Frame row(Picture({size.width, 1}, color), form);
    bytes.reserve(row.bytes.size() * size.height);
    for (int y = 0; y < size.height; ++y) bytes.insert(bytes.end(), row.bytes.begin(), row.bytes.end());
}

Picture Frame::Decode() const {
    return {size, [&](Point point) {
                const BYTE* row = bytes.data() + RowOffset(*this, point.y);
                if (form.format == FE_FMT_YUV) return DecodeYuy2(row, size.width, point.x);
                return Color{row[3 * point.x], row[3 * point.x + 1], row[3 * point.x + 2]};
            }};
}

}  // namespace harness
