// Plain value types of the drawing space: points, sizes, boxes and colours.
#pragma once

#include <cstdint>

namespace hh {

/// A point or a vector in drawing coordinates (origin bottom left, y up) unless said otherwise.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    friend constexpr bool operator==(Size a, Size b) = default;
};

/// An axis-aligned box given by its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// The box of the given size centred on `centre`.
    static constexpr Rect centredAt(Vec2 centre, Size size) {
        return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
    }

    constexpr float minX() const { return x; }
    constexpr float minY() const { return y; }
    constexpr float maxX() const { return x + width; }
    constexpr float maxY() const { return y + height; }
    constexpr Vec2 centre() const { return {x + width / 2, y + height / 2}; }
    constexpr bool empty() const { return !(width > 0.0f) || !(height > 0.0f); }

    /// True when `p` lies inside the box or on its edges. An empty box (zero width or height)
    /// contains nothing: a node shrunk to scale 0 can never be hit, not even at its centre.
    constexpr bool contains(Vec2 p) const {
        return !empty() && p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

/// An 8-bit RGB colour, as labels and particles use it.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    friend constexpr bool operator==(Color a, Color b) = default;
};

/// A colour with alpha in 0..1 per channel, for particles.
struct Color4f {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

}  // namespace hh
