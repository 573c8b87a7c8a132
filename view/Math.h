#pragma once
// Vectors of the scene model: plain values, no game meaning.

namespace akk {

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
};

} // namespace akk
