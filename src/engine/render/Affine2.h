// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). Columns (a, b) and (c, d) are the
// images of the x and y axes.
#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2 Identity() { return {}; }
    static constexpr Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotate(float degrees) {
        float r = degrees * kDeg2Rad, s = std::sin(r), co = std::cos(r);
        return {co, s, -s, co, 0, 0};
    }
    // Translation, then rotation about z, then scale: the map of a transform's local space.
    static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
        float r = degrees * kDeg2Rad;
        return TRS(t, std::sin(r), std::cos(r), s);
    }
    // The same with the rotation's sine and cosine known (a transform keeps them).
    static Affine2 TRS(Vector2 t, float sine, float cosine, Vector2 s) {
        Affine2 m{cosine, sine, -sine, cosine, 0, 0};
        m.a *= s.x;
        m.b *= s.x;
        m.c *= s.y;
        m.d *= s.y;
        m.tx = t.x;
        m.ty = t.y;
        return m;
    }

    constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    constexpr Vector2 ApplyVector(Vector2 v) const {
        return {a * v.x + c * v.y, b * v.x + d * v.y};
    }

    // this ∘ o: first o, then this.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    constexpr float Determinant() const { return a * d - b * c; }
    // The inverse map into `out`; false for a degenerate map (a zero scale), which has none.
    bool Invert(Affine2& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        float inv = 1.0f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    // The bounding box of a rectangle's image.
    Rect Bounds(const Rect& r) const {
        Vector2 c[4] = {Apply(r.min()), Apply({r.xMax(), r.y}), Apply(r.max()),
                        Apply({r.x, r.yMax()})};
        Vector2 lo = c[0], hi = c[0];
        for (Vector2 p : c) {
            lo = {lo.x < p.x ? lo.x : p.x, lo.y < p.y ? lo.y : p.y};
            hi = {hi.x > p.x ? hi.x : p.x, hi.y > p.y ? hi.y : p.y};
        }
        return Rect::FromMinMax(lo, hi);
    }
    // Lengths of the images of the unit x and y vectors.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
};

}  // namespace engine
