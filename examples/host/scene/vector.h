#pragma once

#include <cmath>

namespace scene {

// A place or a direction in the room, in metres from the middle of the floor.
struct Vector {
    float east = 0;
    float north = 0;
    float up = 0;
};

constexpr Vector operator+(Vector a, Vector b) {
    return {a.east + b.east, a.north + b.north, a.up + b.up};
}

constexpr Vector operator-(Vector a, Vector b) {
    return {a.east - b.east, a.north - b.north, a.up - b.up};
}

constexpr Vector operator*(Vector a, float factor) {
    return {a.east * factor, a.north * factor, a.up * factor};
}

constexpr float Dot(Vector a, Vector b) {
    return a.east * b.east + a.north * b.north + a.up * b.up;
}

inline float Length(Vector a) {
    return std::sqrt(Dot(a, a));
}

}  // namespace scene
