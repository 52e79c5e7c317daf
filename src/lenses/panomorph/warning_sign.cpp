/*
 * Blends a bitmap resource over the middle of a frame. The first call loads it into a buffer that
 * later calls reuse; if loading fails the buffer is left empty, so nothing is drawn and the next
 * call tries again.
 */
#include "lenses/panomorph/warning_sign.h"

#include <algorithm>

#include "resources/resource_ids.h"
#include "support/handles.h"
#include "ui/window.h"

namespace orbilens {
namespace {

constexpr Size kBitmapSize{256, 256};
constexpr int kSignWidth = 192;  // from the bitmap's left edge
constexpr int kBackgroundLevel = 30;

}  // namespace

void WarningSign::BlendWarningSign(RgbView frame) {
    if (m_pWarningSign.IsEmpty()) LoadWarningBitmap();
    const ConstRgbView sign = m_pWarningSign.View();
    // Centres the 192 columns of the sign, not the 256 of the bitmap.
    const int left = (frame.width - kSignWidth) / 2;
    const int top = frame.height / 2 + sign.height / 2;
    // The sign's rows run down and the frame's run up, hence `top - y`. For a frame 200 high, top
    // is 100 + 128 = 228 and y runs from 29 to 228, which hits rows 199 to 0.
    for (int y = std::max(0, top - frame.height + 1); y < std::min(sign.height, top + 1); ++y) {
        for (int x = std::max(0, -left); x < std::min(sign.width, frame.width - left); ++x) {
            const uint8_t* const from = sign.Row(y) + 3 * x;
            if ((from[0] + from[1] + from[2]) / 3 <= kBackgroundLevel) continue;
            uint8_t* const to = frame.Row(top - y) + 3 * (left + x);
            // One part frame to two parts sign: 90 under 240 gives 190.
            for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>((to[c] + 2 * from[c]) / 3);
        }
    }
}

void WarningSign::LoadWarningBitmap() {
    const UniqueBitmap bitmap(static_cast<HBITMAP>(LoadImageW(
        ui::ThisModule(), MAKEINTRESOURCEW(IDB_WARNING_SIGN), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    const UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
    BITMAPINFO topDown{{.biSize = sizeof topDown.bmiHeader,
                        .biWidth = kBitmapSize.width,
                        .biHeight = -kBitmapSize.height,
                        .biPlanes = 1,
                        .biBitCount = 24}};
    const bool loaded = bitmap && dc && m_pWarningSign.Resize(kBitmapSize) &&
                        GetDIBits(dc.get(), bitmap.get(), 0, kBitmapSize.height, m_pWarningSign.View().pixels,
                                  &topDown, DIB_RGB_COLORS);
    if (!loaded) m_pWarningSign.Release();
}

}  // namespace orbilens
