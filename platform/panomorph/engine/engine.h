#pragma once

#include <array>
#include <optional>

#include "panomorph/engine/lens_finder.h"
#include "panomorph/view_types.h"
#include "render/core/remap.h"

namespace panomorph {

// In degrees.
struct ZoomLimits {
    float least = 20;
    float most = 180;
};

// The views of one camera. It keeps one remap table, and builds anew only the views that have moved.
class Engine {
public:
    Engine() { ResetViews(); }

    // Also forgets the input and the output.
    bool FindLens(orbilens::ConstRgbView image);

    // The input must have the size in which the lens was found. A refused image leaves none.
    bool SetInput(orbilens::ConstRgbView input);
    bool SetOutput(orbilens::RgbView output);
    bool SetLayout(ViewType type, CameraPosition position);
    bool SetZoomLimits(ZoomLimits limits);

    // Views count from 1. Aim stops at the limits of the lens.
    bool Aim(int view, Pose pose);
    std::optional<Pose> PoseOf(int view) const;

    bool Draw();

private:
    bool HasView(int view) const { return view >= 1 && view <= ViewCount(m_type); }
    size_t IndexOf(int view) const { return m_type == ViewType::Quad ? view : 0; }
    Pose Limited(Pose pose) const;
    void ResetViews();
    void Build(int view);

    std::optional<Ellipse> m_lens;
    orbilens::Size m_lensFrame;
    orbilens::ConstRgbView m_input;
    orbilens::RgbView m_output;

    ViewType m_type = ViewType::Ptz;
    CameraPosition m_position = CameraPosition::Ceiling;
    ZoomLimits m_limits;
    // That of the single view and the panorama, then those of the four quarters.
    std::array<Pose, 1 + kMaxViews> m_poses{{{0, 0, 180}, {0, 0, 90}, {0, 0, 90}, {0, 0, 90}, {0, 0, 90}}};

    orbilens::RemapTable m_table;
    std::array<std::optional<Pose>, kMaxViews> m_built;  // what the table holds for each view
    const orbilens::RemapKernelProc m_kernel = orbilens::PickRemapKernel();
};

}  // namespace panomorph
