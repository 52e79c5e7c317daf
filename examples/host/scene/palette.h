// The room's colours. Each kind of surface has a hue of its own, so a pixel tells what it shows.
#pragma once

#include <array>
#include <cstdint>

namespace scene {

struct Colour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    bool operator==(const Colour&) const = default;
};

// From the top down, every wall has a frieze, its own colour with its name in letters, and a wainscot. In an
// upright picture the frieze is therefore above the wall's colour and the wainscot below.
enum class Surface { None, North, East, South, West, Frieze, Letter, Wainscot, Door, Floor, Ceiling, Mover };

// The walls as someone meets them who turns to the right: left to right in a picture that is not mirrored.
inline constexpr std::array kWallsLeftToRight = {Surface::North, Surface::East, Surface::South,
                                                 Surface::West};

constexpr bool IsWall(Surface surface) {
    return surface >= Surface::North && surface <= Surface::West;
}

constexpr Surface WallRightOf(Surface wall) {
    return wall == Surface::West ? Surface::North : static_cast<Surface>(static_cast<int>(wall) + 1);
}

const char* NameOf(Surface surface);

// The colour of a surface under a light from 0 to 1. The room's own light never falls below 0.7.
Colour ColourOf(Surface surface, float light = 1);

// The surface that a pixel shows, also after a trip through YUY2 or some darkening. Black, foreign colours
// and most blends along edges give None; a few blends pass for a third surface, so judge areas, not pixels.
Surface Classify(Colour colour);

}  // namespace scene
