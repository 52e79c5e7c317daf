// A square room with lettered walls, a tiled floor, a panelled ceiling and a ball that flies round in it.
#pragma once

#include "scene/palette.h"
#include "scene/vector.h"

namespace scene {

// In metres.
constexpr float kRoomHalfWidth = 3;
constexpr float kRoomHeight = 3.2f;
constexpr float kMoverRadius = 0.28f;

constexpr double kMoverLapSeconds = 12;

// What a ray from a place in the room meets, the mover aside.
Colour TraceRoom(Vector from, Vector direction);

// The mover's centre. It starts before the north-east corner and passes the east wall first, at half the
// height of the room.
Vector MoverPosition(double seconds);

// The mover's colour where its surface faces this way.
Colour ShadeMover(Vector normal);

}  // namespace scene
