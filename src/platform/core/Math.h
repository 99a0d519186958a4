#pragma once
/// Small value types of the 2D world: vectors, integer cells, colours, rectangles.
/// The world is a plane of one-unit cells; cell (x, y) covers (x, y)-(x+1, y+1).
#include <cmath>
#include <compare>
#include <cstdint>
#include <functional>

#include "platform/core/PortableMath.h"

namespace ff {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
        Vec2 d = to - from;
        float l = d.Length();
        return (l <= maxStep || l < 1e-6f) ? to : from + d * (maxStep / l);
    }
    /// Angle of the vector in degrees, counter-clockwise from +x. (Aims and child positions come
    /// from these two: our own sin, cos and atan2, so every build computes the same.)
    float AngleDegrees() const { return PortableMath::Atan2(y, x) * 57.29577951308232f; }
    Vec2 Rotated(float degrees) const {
        float c, s;
        TurnOf(degrees, c, s);
        return RotatedBy(c, s);
    }
    /// The cosine and sine Rotated(degrees) turns by, for callers that keep them.
    static void TurnOf(float degrees, float& c, float& s) {
        PortableMath::SinCos(degrees * 0.017453292519943295f, s, c);
    }
    constexpr Vec2 RotatedBy(float c, float s) const { return {x * c - y * s, x * s + y * c}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

/// An integer grid cell.
struct Vec2i {
    int x = 0, y = 0;
    constexpr Vec2i() = default;
    constexpr Vec2i(int x_, int y_) : x(x_), y(y_) {}
    constexpr Vec2i operator+(Vec2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2i operator-(Vec2i o) const { return {x - o.x, y - o.y}; }
    constexpr auto operator<=>(const Vec2i&) const = default;
    constexpr Vec2 ToVec2() const { return {float(x), float(y)}; }
    /// The cell that holds a world point.
    static Vec2i CellOf(Vec2 p) { return {int(std::floor(p.x)), int(std::floor(p.y))}; }
    /// The world position of a cell's centre.
    constexpr Vec2 Centre() const { return {x + 0.5f, y + 0.5f}; }
};

struct Vec2iHash {
    size_t operator()(Vec2i v) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(uint32_t(v.x)) << 32) | uint32_t(v.y));
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr bool operator==(const Rect&) const = default;
};

/// An inclusive-exclusive range of cells: [min, max).
struct CellBounds {
    Vec2i min, max;
    constexpr bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    constexpr bool Contains(Vec2i c) const { return c.x >= min.x && c.y >= min.y && c.x < max.x && c.y < max.y; }
    constexpr bool operator==(const CellBounds&) const = default;
};

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace ff
