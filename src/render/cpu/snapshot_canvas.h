#pragma once

#include "render/core/image.h"
#include "render/pixel_tools.h"
#include "render/present/picture_sink.h"

namespace orbilens {

// Of a snapshot of the current mode, taken on the processor.
Size CpuSnapshotSize(const ViewState& view);

// Puts the pictures of one pass together, bottom row first. What they leave uncovered is black.
class SnapshotCanvas final : public PictureSink {
public:
    // `canvas` is of the CpuSnapshotSize.
    explicit SnapshotCanvas(RgbView canvas);

    void Show(Tile tile, const Picture& picture, const ViewState& view) override;

private:
    void Paste(const Picture& picture, Point corner) const;
    void StretchAcross(ConstRgbView bottomUp, int top, int height) const;

    const RgbView m_canvas;
    Scaler m_pScale;
};

}  // namespace orbilens
