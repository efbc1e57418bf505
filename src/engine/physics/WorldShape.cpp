/*
 * Places in world space the colliders that need more than their local values, and decides overlaps
 * in which at least one shape is a rectangle. ThroughChain copies what the tests need out of the
 * transform, and OverlapsWithBox picks a test that works on those copies alone. A rounded
 * rectangle is kept as a sharp core plus a radius, so the tests measure between cores and bring
 * the radii in afterwards.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace engine {

namespace {

// The rectangle's corner `i` (0..3, counter-clockwise) in the world.
Vector2 Corner(const WorldShape& b, int i) {
    // With half extents (2, 1) and no offset the corners run (-2, -1), (2, -1), (2, 1), (-2, 1).
    // BoxBox relies on neighbours in this order sharing an edge. The edge radius is left out.
    float lx = b.local.x + ((i == 1 || i == 2) ? b.half.x : -b.half.x);
    float ly = b.local.y + ((i >= 2) ? b.half.y : -b.half.y);
    return {b.origin.x + b.cos * lx - b.sin * ly, b.origin.y + b.sin * lx + b.cos * ly};
}

// Projects p onto the segment and clamps to its ends: p (3, 4) against (0, 0)-(2, 0) gives t =
// 1.5, clamped to 1, and a squared distance of 17. A rectangle without extent has zero-length
// edges; t = 0 then avoids dividing by zero.
float SegmentDistanceSq(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len = Vector2::Dot(ab, ab);
    float t = len > 0 ? std::clamp(Vector2::Dot(ap, ab) / len, 0.f, 1.f) : 0.f;
    Vector2 q = a + ab * t - p;
    return Vector2::Dot(q, q);
}

// The distance from the circle's centre to the rectangle's core, measured in the frame of the
// rectangle's object.
bool CircleBox(const WorldShape& circle, const WorldShape& box) {
    float dx = circle.centre.x - box.origin.x, dy = circle.centre.y - box.origin.y;
    // The inverse rotation turns the rectangle upright, so each axis can be clamped by itself. A
    // centre inside the core gives distance 0, which Touching accepts.
    float lx = box.cos * dx + box.sin * dy;
    float ly = -box.sin * dx + box.cos * dy;
    float qx = lx - std::clamp(lx, box.local.x - box.half.x, box.local.x + box.half.x);
    float qy = ly - std::clamp(ly, box.local.y - box.half.y, box.local.y + box.half.y);
    return WorldShape::Touching(std::sqrt(qx * qx + qy * qy), box.radius + circle.radius);
}

// Separating axes for the two cores; when they are apart and either is rounded, the closest
// distance between their outlines decides.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    Vector2 ca[4], cb[4];
    for (int i = 0; i < 4; ++i) {
        ca[i] = Corner(a, i);
        cb[i] = Corner(b, i);
    }
    // Opposite edges are parallel, so two directions per rectangle cover every axis that can
    // separate them.
    const Vector2 axes[4] = {{a.cos, a.sin}, {-a.sin, a.cos}, {b.cos, b.sin}, {-b.sin, b.cos}};
    bool apart = false;
    for (const Vector2& axis : axes) {
        float minA = FLT_MAX, maxA = -FLT_MAX, minB = FLT_MAX, maxB = -FLT_MAX;
        for (int i = 0; i < 4; ++i) {
            float pa = Vector2::Dot(ca[i], axis), pb = Vector2::Dot(cb[i], axis);
            minA = std::min(minA, pa);
            maxA = std::max(maxA, pa);
            minB = std::min(minB, pb);
            maxB = std::max(maxB, pb);
        }
        // Strict comparisons: cores that merely share an edge are not apart.
        if (maxA < minB || maxB < minA) {
            apart = true;
            break;
        }
    }
    if (!apart) return true;
    float sum = a.radius + b.radius;
    // Without rounding the gap between the cores settles it, and the distance search is skipped.
    if (sum <= 0) return false;
    // Two separate convex outlines are closest at a corner of at least one of them, so corners
    // against edges, both ways round, are enough. Squares are compared and one root is taken at
    // the end.
    float best = FLT_MAX;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            best = std::min(best, SegmentDistanceSq(ca[i], cb[j], cb[(j + 1) % 4]));
            best = std::min(best, SegmentDistanceSq(cb[i], ca[j], ca[(j + 1) % 4]));
        }
    }
    return WorldShape::Touching(std::sqrt(best), sum);
}

}  // namespace

// Everything but a circle on an object without parent or rotation.
WorldShape WorldShape::ThroughChain(const Collider2D& collider) {
    const Transform& t = collider.gameObject().transform();
    Vector2 scale = t.lossyScale();
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    if (collider.shape() == Collider2D::Shape::Circle) {
        const auto& circle = static_cast<const CircleCollider2D&>(collider);
        // Most circles sit on their object's origin: no rotation to apply.
        Vector2 centre = collider.offset == Vector2{} ? Vector2(t.position())
                                                      : Vector2(t.TransformPoint(collider.offset));
        // A circle stays a circle under uneven scale, taking the larger factor: radius 1 at scale
        // (2, 3) becomes 3.
        return Circle(centre, circle.radius * std::max(sx, sy));
    }
    const auto& box = static_cast<const BoxCollider2D&>(collider);
    WorldShape s;
    s.kind = Collider2D::Shape::Box;
    s.origin = t.position();
    t.WorldSinCos(s.sin, s.cos);
    // The offset keeps the scale's sign, so a mirrored object mirrors it, while extents stay
    // positive: scale -2, offset 3 and size 4 give local.x -6 and half.x 4.
    s.local = {collider.offset.x * scale.x, collider.offset.y * scale.y};
    s.half = {std::fabs(box.size.x) * 0.5f * sx, std::fabs(box.size.y) * 0.5f * sy};
    s.radius = std::fabs(box.edgeRadius) * std::max(sx, sy);
    s.centre = {s.origin.x + s.cos * s.local.x - s.sin * s.local.y,
                s.origin.y + s.sin * s.local.x + s.cos * s.local.y};
    // Extents of the turned rectangle along the world axes: half (2, 1) at 90 degrees reaches 1
    // across and 2 up. The slop in the pad keeps a bounds check from rejecting a pair Touching
    // would accept. SetBounds reads centre, so that is set first.
    float ac = std::fabs(s.cos), as = std::fabs(s.sin);
    float pad = s.radius + kTouchSlop;
    s.SetBounds(ac * s.half.x + as * s.half.y + pad, as * s.half.x + ac * s.half.y + pad);
    return s;
}

// At least one shape must be a rectangle, since the last line treats whichever is not boxA as one.
// Overlaps has already turned away shapes that are not finite.
bool WorldShape::OverlapsWithBox(const WorldShape& o) const {
    bool boxA = kind == Collider2D::Shape::Box, boxB = o.kind == Collider2D::Shape::Box;
    if (boxA && boxB) return BoxBox(*this, o);
    return boxA ? CircleBox(o, *this) : CircleBox(*this, o);
}

}  // namespace engine
