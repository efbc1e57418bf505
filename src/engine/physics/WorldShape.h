// A collider's shape placed in the world for one contact pass, and the overlap tests.
//
// Overlap counts touching: two shapes overlap when the distance between their cores is at
// most the sum of their radii, or exceeds it by less than kTouchSlop (float rounding of a
// resting contact must not make it flicker).
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/CircleCollider2D.h"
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

  private:
    static WorldShape ThroughChain(const Collider2D& collider);
    bool OverlapsWithBox(const WorldShape& other) const;
    void SetBounds(float ex, float ey) {
        minX = centre.x - ex;
        maxX = centre.x + ex;
        minY = centre.y - ey;
        maxY = centre.y + ey;
        finite = std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) &&
                 std::isfinite(maxY);
    }
};

// Inline, so that a caller testing many colliders against one shape (the queries, most of
// them circles on objects without a parent) keeps the shapes in registers.
inline WorldShape WorldShape::Circle(Vector2 c, float r) {
    WorldShape s;
    s.kind = Collider2D::Shape::Circle;
    s.centre = c;
    s.radius = std::fabs(r);
    s.SetBounds(s.radius + kTouchSlop, s.radius + kTouchSlop);
    return s;
}

inline WorldShape WorldShape::Of(const Collider2D& collider) {
    const GameObject& obj = collider.gameObject();
    const Transform& t = obj.transform();
    if (collider.shape() != Collider2D::Shape::Circle || obj.parent() != nullptr ||
        t.localEulerZ != 0)
        return ThroughChain(collider);
    // The common case: the world values are the local ones, with no chain to walk.
    const auto& circle = static_cast<const CircleCollider2D&>(collider);
    const Vector3& pos = t.localPosition;
    const Vector3& scale = t.localScale;
    const Vector2 c = collider.offset == Vector2{} ? Vector2(pos)
                                                   : Vector2(pos.x + collider.offset.x * scale.x,
                                                             pos.y + collider.offset.y * scale.y);
    return Circle(c, circle.radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

inline bool WorldShape::Overlaps(const WorldShape& o) const {
    if (!finite || !o.finite) return false;
    if (kind == Collider2D::Shape::Box || o.kind == Collider2D::Shape::Box)
        return OverlapsWithBox(o);
    const float dx = o.centre.x - centre.x, dy = o.centre.y - centre.y;
    return Touching(std::sqrt(dx * dx + dy * dy), radius + o.radius);
}

}  // namespace engine
