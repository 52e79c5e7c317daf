// A fisheye camera that films the room:
//
//     scene::Camera camera({.mount = scene::Mount::Wall, .width = 1280, .height = 960});
//     std::span<uint8_t> frame = camera.Frame(seconds);
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "scene/lens.h"
#include "scene/palette.h"

namespace scene {

// The values are those of FE_FMT_*.
enum class Format {
    Yuy2,   // BT.601, limited range
    Rgb24,  // blue, green, red
};

struct CameraSetup {
    Mount mount = Mount::Ceiling;
    int width = 1280;
    int height = 960;
    Circle circle;  // without a radius: centred, and a little smaller than the frame
    Format format = Format::Yuy2;
    bool bottomUp = false;
    bool smooth = true;  // false leaves the edges jagged and is quicker to set up
};

class Camera {
public:
    // Renders the still room, which is the slow part. A copy is cheap, and has a frame of its own.
    explicit Camera(const CameraSetup& setup);

    // The set-up, with the lens circle filled in.
    const CameraSetup& Setup() const { return m_setup; }

    // The frame at a time, without gaps between its rows. The next call paints over it.
    std::span<uint8_t> Frame(double seconds);

    // Where the mover's centre is in that frame, counted from the top whatever the row order.
    Point MoverAt(double seconds) const;

private:
    // The right and bottom edges are outside.
    struct Area {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    Colour Trace(Point point) const;
    Colour TraceSmoothly(int x, int y) const;
    void RenderStill();
    void SmoothEdges();
    Area AreaAround(Vector mover) const;
    Colour WithMover(int x, int y, Vector mover) const;
    size_t IndexOf(int x, int y) const { return static_cast<size_t>(y) * m_setup.width + x; }
    void PaintStill(Area area);
    void Store(int left, int y, std::span<const Colour> colours);

    CameraSetup m_setup;
    Lens m_lens;
    std::vector<Colour> m_still;
    std::vector<uint8_t> m_frame;
    Area m_moverArea;
};

}  // namespace scene
