// Copies, flips and arranges images. Source and destination never overlap. Whatever does not fit the
// destination is cut off.
#pragma once

#include "render/core/image.h"
#include "render/core/view_types.h"

namespace orbilens {

// With `flip` the last row comes first. Returns false and copies nothing when an image is empty or their
// sizes differ.
bool CopyImageFlip(ConstRgbView source, RgbView destination, bool flip);
bool CopyImageFlip(ConstYuy2View source, Yuy2View destination, bool flip);

// Drops the fourth byte of every pixel. Fails as CopyImageFlip does.
bool CopyBgraToBgr(ConstBgraView source, RgbView destination);

struct StripeLayout {
    int lensRadius = 0;
    Mount mount = Mount::Ceiling;
    bool tallWall = false;  // a wall panorama takes three quarters of the height, not half
    bool swap = false;      // exchanges the row orders of ceiling and ground
};

// Arranges a panorama strip for the 180-degree view; rows that it does not reach turn black.
// Ceiling and ground: every other row of the strip's left half, then of its right half, for a destination
// half as wide as the strip and 0.8 x lensRadius high. Wall: the strip's middle rows upside down, for a
// destination as wide as the strip and lensRadius high.
void CopyRowStripes(ConstRgbView strip, RgbView destination, const StripeLayout& layout);

// Empty views are skipped.
struct QuadViews {
    ConstRgbView topLeft, topRight, bottomLeft, bottomRight;
};

// Places views into the quarters of a picture twice their size. Unless `plain`, each is turned upside down
// and loses its top row, and the last row of its quarter is left as it was.
void ComposeQuadView(const QuadViews& views, RgbView destination, bool plain);

// Of these only the first that is not empty is placed.
struct PanoramaViews {
    ConstRgbView left, right, strip;
};

struct PanoramaLayout {
    Mount mount = Mount::Ceiling;
    bool plain = false;  // without it everything is turned upside down, as in ComposeQuadView
    int stripTop = 0;    // 0 derives the row from referenceHeight
    int referenceHeight = 0;
};

// Places one part of the 360-degree picture: two views side by side, and the strip below them.
void ComposeTwoViews(const PanoramaViews& views, RgbView destination, const PanoramaLayout& layout);

}  // namespace orbilens
