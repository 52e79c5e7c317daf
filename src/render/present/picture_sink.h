#pragma once

#include "render/core/image.h"
#include "render/view_state.h"

namespace orbilens {

// The places that the processor's pictures take in a viewer's window.
enum class Tile { QuadLu, QuadRu, QuadLd, QuadRd, PanelLeft, PanelRight, Strip, Dual180, Single, Whole };

enum class RowOrder { TopDown, BottomUp };

// An upright picture, and which of its rows comes first in memory.
struct Picture {
    ConstRgbView pixels;
    RowOrder order = RowOrder::TopDown;
};

// Where the processor's finished pictures go.
class PictureSink {
public:
    // The two halves of a pass call this side by side, each for its own tiles: QuadLd, QuadRd and Strip
    // belong to the second half. The pixels are valid during the call only.
    virtual void Show(Tile tile, const Picture& picture, const ViewState& view) = 0;

protected:
    ~PictureSink() = default;
};

}  // namespace orbilens
