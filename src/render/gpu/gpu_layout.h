// Where the graphics path puts each view of a mode.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

#include "render/view_state.h"

namespace orbilens {

struct GpuTile {
    GpuRecord record = kGpuSingle;
    Rect viewport;
    bool showsSource = false;  // in place of the record's view
};

// Up to four tiles.
class GpuLayout {
public:
    GpuLayout(std::initializer_list<GpuTile> tiles) {
        for (const GpuTile& tile : tiles) m_tiles.at(m_nCount++) = tile;
    }

    bool IsEmpty() const { return m_nCount == 0; }
    bool IsOneView() const { return m_nCount == 1; }
    const GpuTile* begin() const { return m_tiles.data(); }
    const GpuTile* end() const { return m_tiles.data() + m_nCount; }

private:
    std::array<GpuTile, 4> m_tiles;
    size_t m_nCount = 0;
};

// The views of the current mode in a viewer's window of size `area`.
GpuLayout ViewerLayout(const ViewState& view, Size area);

// What a node pane of that group and size shows of them; perhaps nothing.
GpuLayout PaneLayout(const ViewState& view, int group, Size area);

}  // namespace orbilens
