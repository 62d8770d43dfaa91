/*
 * Three floats with component-wise arithmetic, built on Vec2 so that flat positions and ones with
 * depth convert into each other.
 */
#pragma once

#include "platform/Vec2.h"

#include <cmath>

namespace zubo {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 does not silently become a Vec3 with z at 0.
    constexpr explicit Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    // Drops z; callers that still need the depth must read it separately.
    constexpr Vec2 xy() const { return {x, y}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    // Exact comparison of all three parts, with no tolerance for rounding.
    constexpr bool operator==(const Vec3&) const = default;

    // Component-wise product, as scales combine.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Not clamped: t outside 0..1 continues along the line.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Counts z too, so two points that look the same on screen can be apart.
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
};

}  // namespace zubo
