// A collider's shape placed in the world for one contact pass, and the overlap tests.
//
// Overlap counts touching: two shapes overlap when the distance between their cores is at
// most the sum of their radii, or exceeds it by less than kTouchSlop (float rounding of a
// resting contact must not make it flicker).
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

namespace engine {

struct WorldShape {
    static constexpr float kTouchSlop = 10 * 1.1920928955078125e-7f;  // ten float epsilons

    Collider2D::Shape kind = Collider2D::Shape::Circle;
    Vector2 centre;    // world centre of the circle or of the rectangle
    float radius = 0;  // the circle's radius, or the rectangle's edge radius
    // Rectangle: the owning object's world position and rotation (cosine, sine), and the
    // rectangle's centre and half extents in that object's frame.
    Vector2 origin;
    float cos = 1, sin = 0;
    Vector2 local;
    Vector2 half;
    // World bounds, radii included.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool finite = true;  // false when the transform holds NaN or infinity: never overlaps

    // The collider at its object's current transform.
    static WorldShape Of(const Collider2D& collider);
    static WorldShape Circle(Vector2 centre, float radius);

    bool Overlaps(const WorldShape& other) const;

    // The rule shared by every pair of shapes: cores `distance` apart, radii summing to `sum`.
    static bool Touching(float distance, float sum) {
        if (distance > sum && distance > 1.1920928955078125e-7f) return distance - sum < kTouchSlop;
        return true;
    }
};

}  // namespace engine
