// The vocabulary that both rendering paths share.
#pragma once

namespace orbilens {

// How the camera is mounted. The values are those of the settings file and of the host.
enum class Mount { Ceiling = 0, Wall = 1, Ground = 2 };

// The values are those of the host.
enum class ViewMode { Quad = 1, Panorama360 = 2, Dual180 = 4, Single = 16 };

// Where the lens draws its circle, in source pixels.
struct LensCircle {
    int u = 0;   // row of the centre
    int v = 0;   // column of the centre
    int Lr = 0;  // lens radius
    int Sr = 0;  // second radius: stored and handed on, never drawn with

    bool operator==(const LensCircle&) const = default;
};

// The shader's mount codes.
enum class GpuMount { Ceiling = 1, Wall = 2, Ground = 3 };

constexpr GpuMount ToGpuMount(Mount mount) {
    return static_cast<GpuMount>(static_cast<int>(mount) + 1);
}

// One view as the graphics card draws it. Angles are in tenths of a degree, lengths in source pixels.
struct FEGPUView {
    GpuMount mount = GpuMount::Ceiling;
    int pan = 0;
    int tilt = 0;
    int zoom = 0;       // taken off a field of view of 100 degrees; a negative value selects a panorama
    int fovAcross = 0;  // of a panorama
    int fovDown = 0;
    int radius = 0;  // where a ray 90 degrees off the axis lands
    int centreX = 0;
    int centreY = 0;

    bool operator==(const FEGPUView&) const = default;
};

}  // namespace orbilens
