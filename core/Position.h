/*
 * Keeps places on the grid and displacements between them as two separate value types, so a place
 * can only be shifted by a displacement and two places cannot be added by mistake. The operators
 * go through the wrap helpers, and neither type checks the floor's bounds, so callers have to. The
 * hash specialization at the end lets places serve as keys in the standard unordered containers.
 */
#pragma once
// Grid coordinates of the 20 x 12 factory floor and grid displacements.
#include <cstdint>
#include <functional>
#include <string>

#include "view/Math.h"

namespace akk {

// 32-bit arithmetic that wraps like the game's original integer maths.
inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    // Signed overflow is undefined in C++, so the sum is taken unsigned: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t wrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Declared early because Position's operators name it; their bodies follow once Offset is
// complete.
struct Offset;

struct Position {
    constexpr Position() = default;
    constexpr Position(std::int32_t x, std::int32_t y) : x_(x), y_(y) {}

    constexpr std::int32_t X() const { return x_; }
    constexpr std::int32_t Y() const { return y_; }

    Position operator+(const Offset& o) const;
    Position operator-(const Offset& o) const;
    constexpr bool operator==(const Position&) const = default;

    // Equals against another value: only another Position compares equal.
    bool Equals(const Position& other) const { return *this == other; }
    template <class T> bool Equals(const T&) const { return false; }

    // Position(2, 3) gives (551 + 2) * 29 + 3 = 16040; swapping the coordinates gives a different
    // value.
    std::int32_t GetHashCode() const { return wrapAdd(wrapMul(wrapAdd(19 * 29, x_), 29), y_); }
    std::string ToString() const;
    Vector3 ToVector3() const { return {static_cast<float>(x_), static_cast<float>(y_), 0.0f}; }

private:
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

struct Offset {
    constexpr Offset() = default;
    constexpr Offset(std::int32_t x, std::int32_t y) : x_(x), y_(y) {}

    constexpr std::int32_t X() const { return x_; }
    constexpr std::int32_t Y() const { return y_; }

    Offset operator+() const { return *this; }
    // The lowest 32-bit value has no positive counterpart and negates to itself.
    Offset operator-() const { return {wrapSub(0, x_), wrapSub(0, y_)}; }
    Offset operator+(const Offset& o) const { return {wrapAdd(x_, o.x_), wrapAdd(y_, o.y_)}; }
    Offset operator-(const Offset& o) const { return {wrapSub(x_, o.x_), wrapSub(y_, o.y_)}; }
    Offset operator*(std::int32_t k) const { return {wrapMul(x_, k), wrapMul(y_, k)}; }
    friend Offset operator*(std::int32_t k, const Offset& o) { return o * k; }
    constexpr bool operator==(const Offset&) const = default;

    bool Equals(const Offset& other) const { return *this == other; }
    // Chosen for other types, so a Position with the same numbers is still unequal.
    template <class T> bool Equals(const T&) const { return false; }

    std::int32_t GetHashCode() const { return wrapAdd(wrapMul(wrapAdd(17 * 31, x_), 31), y_); }
    std::string ToString() const;

private:
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

inline Position Position::operator+(const Offset& o) const {
    return {wrapAdd(x_, o.X()), wrapAdd(y_, o.Y())};
}
inline Position Position::operator-(const Offset& o) const {
    return {wrapSub(x_, o.X()), wrapSub(y_, o.Y())};
}

} // namespace akk

template <> struct std::hash<akk::Position> {
    std::size_t operator()(const akk::Position& p) const noexcept {
        // Going through unsigned keeps a negative hash from being sign-extended to a 64-bit
        // size_t.
        return static_cast<std::uint32_t>(p.GetHashCode());
    }
};
