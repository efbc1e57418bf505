/*
 * Draws a picture or a plain, possibly rounded rectangle as textured quads, or as a fan for a
 * radial fill. Image::Draw fits the rectangle to the sprite's aspect, cuts it into pieces with
 * Slices, trims those with Crop for a partial fill, and has Emit transform them to window pixels.
 * Until Emit everything is in local units with y up. Rounded corners come from ShapeCache sprites
 * cut in the same nine slices.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ShapeCache.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

namespace {

// A piece of the picture: a local rectangle and the texture coordinates at its corners
// (u0, v0 at the bottom-left; v grows downwards in the texture).
struct Piece {
    // For an upright picture y0 < y1 but v0 > v1: the whole texture is u 0 to 1 and v 1 to 0.
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

// Three columns by three rows; Crop only drops or trims pieces, so the count never grows past
// this.
constexpr int kMaxPieces = 9;

int Slices(const Rect& r, float l, float b, float rt, float t, float ul, float vb, float ur,
           float vt, Piece (&out)[kMaxPieces]) {
    // Borders wider than the rectangle shrink in proportion.
    if (l + rt > r.width && l + rt > 0) {
        // Borders of 30 and 30 on a width of 40 are scaled by 40 / 60 to about 20 each, which
        // leaves the middle column no width. The texture lines stay put, so corners are squeezed,
        // not cut.
        float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    const float us[4] = {0, ul, ur, 1};
    const float vs[4] = {1, vb, vt, 0};
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out[n++] = {xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]};
        }
    return n;
}

// Keeps the part of each piece inside [lo, hi] along x (or y), adjusting its texture range.
int Crop(Piece (&p)[kMaxPieces], int n, bool alongX, float lo, float hi) {
    // Works in place: m never passes i, so no piece is overwritten before it is read.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        Piece q = p[i];
        float& a0 = alongX ? q.x0 : q.y0;
        float& a1 = alongX ? q.x1 : q.y1;
        float& t0 = alongX ? q.u0 : q.v0;
        float& t1 = alongX ? q.u1 : q.v1;
        float n0 = std::max(a0, lo), n1 = std::min(a1, hi);
        if (n1 <= n0) continue;
        float span = a1 - a0, dt = t1 - t0;
        // Computed before a0 and a1 change, since those refer into q. A piece from 0 to 100 with u
        // 0 to 1, cropped to 0 to 25, keeps u 0 to 0.25. The span can't be zero here, as an empty
        // overlap was skipped.
        float s0 = t0 + dt * (n0 - a0) / span, s1 = t0 + dt * (n1 - a0) / span;
        a0 = n0;
        a1 = n1;
        t0 = s0;
        t1 = s1;
        p[m++] = q;
    }
    return m;
}

void Emit(DrawList& out, const Sprite* tex, const Affine2& m, const Piece (&p)[kMaxPieces], int n,
          Color c) {
    for (int i = 0; i < n; ++i) {
        const Piece& q = p[i];
        const Vector2 corners[4] = {m.Apply({q.x0, q.y0}), m.Apply({q.x1, q.y0}),
                                    m.Apply({q.x1, q.y1}), m.Apply({q.x0, q.y1})};
        const Vector2 uvs[4] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}};
        out.AddQuad(tex, corners, uvs, c);
    }
}

// The point where a ray from the rectangle's centre at `deg` leaves it.
Vector2 RimPoint(const Rect& r, float deg) {
    float a = deg * kDeg2Rad, dx = std::cos(a), dy = std::sin(a);
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The distances along the ray to the vertical and the horizontal sides; the nearer one is the
    // exit. A ray parallel to a side gets a huge distance instead of a division by zero. For 200 ×
    // 100 at 45° they are about 141 and 71, so the ray leaves at (50, 50) from the centre.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return r.center() + Vector2{dx * t, dy * t};
}

void EmitRadial(DrawList& out, const Sprite* tex, const Affine2& m, const Rect& r, float amount,
                int origin, bool clockwise, Color c) {
    // The middles of the bottom, right, top and left sides, as angles with y up.
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    float start = kStart[std::clamp(origin, 0, 3)];
    float sweep = amount * 360.0f;
    float dir = clockwise ? -1.0f : 1.0f;
    auto progress = [&](float deg) {
        float d = (deg - start) * dir;
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    // Corners crossed by the sweep, in the order it meets them.
    Vector2 cs[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
    float cp[4];
    int order[4], nc = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 d = cs[i] - r.center();
        cp[i] = progress(std::atan2(d.y, d.x) * kRad2Deg);
        // A corner exactly at the end of the sweep is left out, because RimPoint supplies that
        // point.
        if (cp[i] > 0 && cp[i] < sweep) order[nc++] = i;
    }
    for (int i = 1; i < nc; ++i)  // at most four: insertion sort
        for (int j = i; j > 0 && cp[order[j]] < cp[order[j - 1]]; --j)
            std::swap(order[j], order[j - 1]);
    // Room for the centre, the two rim points and four corners. A quarter of a square, clockwise
    // from the top, uses four: centre, top middle, top right corner, right middle.
    Vector2 pts[7], uvs[7];
    int n = 0;
    pts[n++] = r.center();
    pts[n++] = RimPoint(r, start);
    for (int i = 0; i < nc; ++i) pts[n++] = cs[order[i]];
    pts[n++] = RimPoint(r, start + dir * sweep);
    for (int i = 0; i < n; ++i) {
        // Taken from the local point, so it must come before the transform replaces it.
        uvs[i] = {(pts[i].x - r.x) / r.width, 1.0f - (pts[i].y - r.y) / r.height};
        pts[i] = m.Apply(pts[i]);
    }
    out.AddFan(tex, pts, uvs, n, c);
}

}  // namespace

void Image::Draw(UiDrawContext& ctx, const Affine2& toScreen, const Rect& rect) const {
    if (rect.empty()) return;
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    Color c = DrawColor(ctx.alpha);

    Rect r = rect;
    if (sprite && preserveAspect && type == Type::Simple) {
        float aspect = float(sprite->width()) / float(sprite->height());
        // A square sprite in 200 × 100 becomes 100 × 100, centred with 50 free on either side.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r = {r.center().x - w * 0.5f, r.y, w, r.height};
        } else {
            float h = r.width / aspect;
            r = {r.x, r.center().y - h * 0.5f, r.width, h};
        }
    }

    // A partial radial fill stretches the whole sprite over the rectangle, with no slices,
    // rounding or border. A full one goes on to the normal path.
    if (fillMethod == FillMethod::Radial360 && fill < 1) {
        const Sprite* tex = sprite.get();
        EmitRadial(ctx.out, tex, toScreen, r, fill, fillOrigin, fillClockwise, c);
        return;
    }

    // The pieces of each layer: one whole piece, or nine slices.
    const bool rounded = !sprite && (cornerRadius > 0 || borderWidth > 0);
    Piece pieces[kMaxPieces];
    int n = 0;
    std::shared_ptr<Sprite> fillSprite, ringSprite;
    if (rounded) {
        // The shape is built in window pixels, so its size follows the canvas scale. A border
        // never rounds down to nothing: it is at least one pixel.
        float pxX = toScreen.ScaleX(), pxY = toScreen.ScaleY();
        float pxPerUnit = std::max(pxY, 1e-6f);
        int radius = std::max(0, int(std::lround(cornerRadius * pxPerUnit)));
        int ring = borderWidth > 0 ? std::max(1, int(std::lround(borderWidth * pxPerUnit))) : 0;
        fillSprite = ShapeCache::RoundedFill(radius, ring);
        if (ring > 0) ringSprite = ShapeCache::RoundedRing(radius, ring);
        float b = float(ShapeCache::SliceBorder(radius, ring)), size = float(fillSprite->width());
        // Back from pixels to local units: at a scale of 0.75, a slice of 12 pixels takes 16
        // units.
        float bx = b / std::max(pxX, 1e-6f), by = b / pxPerUnit;
        n = Slices(r, bx, by, bx, by, b / size, 1 - b / size, 1 - b / size, b / size, pieces);
    } else if (sprite && type == Type::Sliced && !sprite->border.empty()) {
        const Sprite::Border& sb = sprite->border;
        // A multiplier of 2 halves the drawn borders; the texture lines don't depend on it.
        float k = pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
        float w = float(sprite->width()), h = float(sprite->height());
        n = Slices(r, sb.left * k, sb.bottom * k, sb.right * k, sb.top * k, sb.left / w,
                   1 - sb.bottom / h, 1 - sb.right / w, sb.top / h, pieces);
    } else {
        pieces[0] = {r.x, r.y, r.xMax(), r.yMax(), 0, 1, 1, 0};
        n = 1;
    }

    // Cropping after slicing keeps the corners their size while a bar fills. Origin 0 keeps the
    // left or bottom part, others the opposite end: a quarter of 200 units keeps 150 to 200.
    if (fill < 1) {
        bool alongX = fillMethod == FillMethod::Horizontal;
        float lo = alongX ? r.x : r.y, len = alongX ? r.width : r.height;
        if (fillOrigin == 0)
            n = Crop(pieces, n, alongX, lo, lo + len * fill);
        else
            n = Crop(pieces, n, alongX, lo + len * (1 - fill), lo + len);
    }

    if (rounded) {
        Emit(ctx.out, fillSprite.get(), toScreen, pieces, n, c);
        if (ringSprite) {
            // The border takes only the opacity of the tint, so a pressed or disabled colour
            // changes the fill but not the ring's hue.
            Color bc = borderColor;
            bc.a *= ctx.alpha * tint.a;
            Emit(ctx.out, ringSprite.get(), toScreen, pieces, n, bc);
        }
    } else {
        Emit(ctx.out, sprite.get(), toScreen, pieces, n, c);
    }
}

}  // namespace engine
