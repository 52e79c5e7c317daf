/*
 * Copies a source picture into an image that the caller owns, since the scaled pixels belong to a
 * temporary Thumbnail that ends with the statement.
 */
#include "render/source_snapshot.h"

#include "render/core/image_copy.h"
#include "render/thumbnail.h"

namespace orbilens {
namespace {

RgbImage CopyOf(ConstRgbView picture, bool flip) {
    RgbImage copy;
    if (copy.Resize(picture.Extent())) CopyImageFlip(picture, copy.View(), flip);
    return copy;
}

}  // namespace

RgbImage SnapshotOfSource(const Frame& frame, Size window) {
    // The thumbnail is top-down, so the flip puts its bottom row first.
    return CopyOf(Thumbnail().Make(frame, RoundDownTo4(window)), true);
}

RgbImage SnapshotOfInput(const Frame& frame) {
    if (frame.Format() == PixelFormat::Rgb24) return CopyOf(frame.Rgb(), frame.CameBottomUp());
    return CopyOf(Thumbnail().Make(frame, frame.Extent()), true);
}

}  // namespace orbilens
