/*
 * Computes the colour that a ray meets inside the room, and the position and shading of the mover.
 * TraceRoom finds the nearest of the room's planes and hands the hit point to ShadeTiles or
 * ShadeWall, which choose a surface and a share of light for ColourOf. The mover is left out of
 * the trace, so the room can be rendered once and the mover added later.
 */
#include "scene/room.h"

#include <algorithm>
#include <limits>
#include <numbers>
#include <string_view>

#include "scene/lettering.h"

namespace scene {
namespace {

// In metres.
constexpr float kSkirtingTop = 0.12f;
constexpr float kWainscotTop = 0.7f;
constexpr float kRailHeight = 0.06f;
constexpr float kBoardWidth = 0.3f;
constexpr float kFriezeBottom = 2.75f;
constexpr float kNameMiddle = 1.72f;
// At this height a five-letter name is about 3.25 m wide and ends 1.62 m from the middle, short of
// the door, which begins at 1.82 m.
constexpr float kNameHeight = 0.68f;
constexpr float kDoorMiddle = 2.3f;
constexpr float kDoorHalfWidth = 0.48f;
constexpr float kDoorHeight = 2.1f;
constexpr float kDoorFrame = 0.08f;
constexpr Vector kKnob = {-0.28f, 0, 1.02f};
constexpr float kKnobRadius = 0.05f;
constexpr float kFloorTile = 0.5f;
constexpr float kCeilingPanel = 0.75f;
constexpr float kJointWidth = 0.024f;
// With the mover's radius this reaches 2.18 m from the middle, clear of the walls at 3 m.
constexpr float kMoverOrbit = 1.9f;

// Shares of the full light.
constexpr float kDarkTile = 0.88f;
constexpr float kRecess = 0.8f;
constexpr float kCornerLoss = 0.12f;

struct Wall {
    Surface surface;
    std::string_view name;
    bool hasDoor;
};

constexpr Wall kNorth = {Surface::North, "NORTH", true};
constexpr Wall kEast = {Surface::East, "EAST", false};
constexpr Wall kSouth = {Surface::South, "SOUTH", true};
constexpr Wall kWest = {Surface::West, "WEST", false};

// A place in a row of tiles that starts at a wall.
struct TilePlace {
    int index;
    bool inJoint;
};

TilePlace PlaceInTiles(float position, float tileSize) {
    // The half joint centres joints on the tile borders: at 0.5 m with tiles of 0.5 m this is
    // 3.512, so index 7 with 0.012 left, inside the joint. It also keeps the value positive at the
    // wall.
    const float fromWall = position + kRoomHalfWidth + kJointWidth / 2;
    const int index = static_cast<int>(fromWall / tileSize);
    return {index, fromWall - static_cast<float>(index) * tileSize < kJointWidth};
}

// The light fades a little towards the corners, which gives the flat colours some depth.
float LightAt(float x, float y) {
    // Runs from 1 in the middle to 0.88 in a corner. ShadeWall passes `across` twice, so a wall's
    // ends get 0.88 as well.
    return 1 - kCornerLoss * (x * x + y * y) / (2 * kRoomHalfWidth * kRoomHalfWidth);
}

Colour ShadeTiles(Surface surface, float tileSize, Vector place) {
    const TilePlace column = PlaceInTiles(place.east, tileSize);
    const TilePlace row = PlaceInTiles(place.north, tileSize);
    const float light = LightAt(place.east, place.north);
    // Joints take no tile darkening, so the least light is 0.88 * 0.8 = 0.704.
    if (column.inJoint || row.inJoint) return ColourOf(surface, light * kRecess);
    return ColourOf(surface, (column.index + row.index) % 2 ? light * kDarkTile : light);
}

// `across` counts from the middle of the door.
Colour ShadeDoor(float across, float up) {
    if (Length(Vector{across, 0, up} - kKnob) < kKnobRadius) return ColourOf(Surface::Letter);
    const bool onFrame = std::abs(across) > kDoorHalfWidth - kDoorFrame || up > kDoorHeight - kDoorFrame;
    return ColourOf(Surface::Door, onFrame ? kRecess : 1);
}

// `across` counts from the middle of the wall, to the right of someone who faces it.
Colour ShadeWall(const Wall& wall, float across, float up) {
    // The door comes first because it cuts through the wainscot as well as the wall's own colour.
    if (wall.hasDoor && up < kDoorHeight && std::abs(across - kDoorMiddle) < kDoorHalfWidth) {
        return ShadeDoor(across - kDoorMiddle, up);
    }
    const float light = LightAt(across, across);
    if (up > kFriezeBottom) return ColourOf(Surface::Frieze, light);
    if (up < kWainscotTop) {
        const bool onTrim =
            up < kSkirtingTop || up > kWainscotTop - kRailHeight || PlaceInTiles(across, kBoardWidth).inJoint;
        return ColourOf(Surface::Wainscot, onTrim ? light * kRecess : light);
    }
    const bool inked = IsInked(wall.name, across / kNameHeight, (up - kNameMiddle) / kNameHeight);
    return ColourOf(inked ? Surface::Letter : wall.surface, light);
}

// How many steps lead from `position` to one of two bounds.
float StepsToBound(float position, float step, float low, float high) {
    // A ray parallel to the bounds never meets them; the largest float keeps it from being the
    // nearest.
    if (step == 0) return std::numeric_limits<float>::max();
    return ((step > 0 ? high : low) - position) / step;
}

}  // namespace

// `from` must lie inside the room, so that each bound ahead is a positive number of steps away.
// From (0, 0, 3.15) straight down, the floor is 3.15 steps off.
Colour TraceRoom(Vector from, Vector direction) {
    const float toEastOrWest = StepsToBound(from.east, direction.east, -kRoomHalfWidth, kRoomHalfWidth);
    const float toNorthOrSouth = StepsToBound(from.north, direction.north, -kRoomHalfWidth, kRoomHalfWidth);
    const float toFloorOrCeiling = StepsToBound(from.up, direction.up, 0, kRoomHeight);
    const float steps = std::min({toEastOrWest, toNorthOrSouth, toFloorOrCeiling});
    const Vector hit = from + direction * steps;

    // Comparing floats for equality works here, as `steps` is a copy of one of the three. A tie in
    // a corner goes to the floor or ceiling.
    if (steps == toFloorOrCeiling) {
        return direction.up > 0 ? ShadeTiles(Surface::Ceiling, kCeilingPanel, hit)
                                : ShadeTiles(Surface::Floor, kFloorTile, hit);
    }
    if (steps == toNorthOrSouth) {
        return direction.north > 0 ? ShadeWall(kNorth, hit.east, hit.up)
                                   : ShadeWall(kSouth, -hit.east, hit.up);
    }
    return direction.east > 0 ? ShadeWall(kEast, -hit.north, hit.up) : ShadeWall(kWest, hit.north, hit.up);
}

Vector MoverPosition(double seconds) {
    // An eighth of a lap puts the start at north-east; 1.5 s later the bearing is a quarter turn,
    // due east.
    const double bearing = 2 * std::numbers::pi * (0.125 + std::fmod(seconds / kMoverLapSeconds, 1));
    return {kMoverOrbit * static_cast<float>(std::sin(bearing)),
            kMoverOrbit * static_cast<float>(std::cos(bearing)), kRoomHeight / 2};
}

Colour ShadeMover(Vector normal) {
    constexpr Vector kTowardsLamp = {-0.48f, -0.6f, 0.64f};
    // Both vectors have length 1, so the light runs from 0.7 on the side turned away from the lamp
    // to 1.
    return ColourOf(Surface::Mover, 0.85f + 0.15f * Dot(normal, kTowardsLamp));
}

}  // namespace scene
