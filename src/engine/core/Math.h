// Small vector and colour types shared by the whole engine.
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares exactly, with no tolerance, so two positions reached by different arithmetic may
    // differ in the last bit.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; compare it with a squared distance, such as 25 for a range of 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // A length of 1e-5 or less gives the zero vector, which avoids dividing by zero, so
        // callers can't count on a unit result. (3, 4) has length 5 and gives (0.6, 0.8).
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Unclamped linear interpolation from a to b.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // A t outside [0, 1] extrapolates: from (0, 0) to (10, 0), 1.5 gives (15, 0).
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Linear interpolation with t clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t));
    }
    // Moves current towards target by at most maxDelta.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // Returning the target itself makes the last step land exactly on it, without overshoot.
        // The zero test matters for a negative maxDelta, where the first test fails and d / m
        // would divide by zero.
        if (m <= maxDelta || m == 0) return target;
        // From (0, 0) to (3, 4) with maxDelta 2, d / m is (0.6, 0.8) and the result is (1.2, 1.6).
        return current + d / m * maxDelta;
    }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the 2D engines
    // Drops z without a cast, so a Vector3 that passes through a Vector2 comes back with z 0.
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        // Clamped as in Vector2::Lerp, so the result stays between a and b.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // From 0xRRGGBB and an alpha in [0, 1].
    static constexpr Color Hex(unsigned rgb, float a = 1) {
        // 0xFF8000 gives r = 1, g = 128 / 255, about 0.5, and b = 0; the masks discard bits above
        // the low 24.
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, a};
    }
    constexpr Color WithAlpha(float a_) const { return {r, g, b, a_}; }
    constexpr bool operator==(const Color&) const = default;
};

// Multiply degrees by this to get radians: 90 becomes about 1.5708.
constexpr float kDeg2Rad = 3.14159265358979323846f / 180.f;
constexpr float kRad2Deg = 180.f / 3.14159265358979323846f;

}  // namespace engine
