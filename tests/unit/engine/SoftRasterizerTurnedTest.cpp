// The turned-sprite path of the offscreen rasterizer (triangles: four texels at a time, only
// over the texture's visible hull, a band of rows at a time) against a plain per-pixel reference
// of it: whole pictures, every byte, over random frames of turned, tinted and clipped quads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/backends/SoftRasterizer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "unit/engine/RasterTestKit.h"

using namespace engine;

namespace {

// Draws random lists of turned quads twice, once with SoftRasterizer and once with a slow
// reference, and demands equal bytes. TurnedQuad fills the list; ReferenceDraw walks its commands
// and hands each index triple to ReferenceTriangle, which finds the covered pixels, picks a texel
// for each and writes it through Blend. Both pictures start from the same cleared pixels. Because
// the match is exact, the order of the float operations and each rounding here are part of the
// test. A second test checks that a sprite's visible hull encloses its visible pixels.
uint32_t Div255(uint32_t x) {
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Alpha 0 leaves the pixel alone and 255 copies the colour. The fourth byte is never written, so
// the picture keeps the alpha it was cleared to.
void Blend(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        d[0] = uint8_t(r), d[1] = uint8_t(g), d[2] = uint8_t(b);
        return;
    }
    const uint32_t ia = 255 - a;
    // The weights add up to 255, so the sum never exceeds 255 * 255. Example: 200 over 100 at
    // alpha 128 gives 25600 + 12700 = 38300, which Div255 rounds to 150.
    d[0] = uint8_t(Div255(r * a + d[0] * ia));
    d[1] = uint8_t(Div255(g * a + d[1] * ia));
    d[2] = uint8_t(Div255(b * a + d[2] * ia));
}

// Gives 16.16 fixed point: 1.5 texels become 98304. The clamp keeps the steep slopes of a sliver
// triangle inside int64_t, where an out-of-range cast would be undefined, and leaves room for
// thousands of steps along a row.
int64_t ToFixed(float texels) {
    return static_cast<int64_t>(std::clamp(double(texels) * 65536.0, -1e15, 1e15));
}

// One triangle, pixel by pixel: a pixel is covered when its centre is inside; its texel is the
// 16.16 coordinate stepped from the row's first pixel.
void ReferenceTriangle(std::vector<uint8_t>& px, int w, const DrawVertex& a, const DrawVertex& b,
                       const DrawVertex& c, const Sprite* tex, int cx0, int cy0, int cx1, int cy1) {
    // Twice the signed area. Either winding works, because the gradients below are divided by the
    // same sign.
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // Leaves before dividing by an area near zero. Colour and alpha are read from the first vertex
    // only, so a triangle has one flat tint.
    if (std::fabs(area) < 1e-6f || a.a == 0) return;
    // The change of u and v per pixel is constant over the triangle. With corners (0,0), (4,0),
    // (0,4) and u of 0, 1, 0, the area is 16 and dudx is 4 / 16 = 0.25.
    float dudx = ((b.u - a.u) * (c.y - a.y) - (c.u - a.u) * (b.y - a.y)) / area;
    float dudy = ((c.u - a.u) * (b.x - a.x) - (b.u - a.u) * (c.x - a.x)) / area;
    float dvdx = ((b.v - a.v) * (c.y - a.y) - (c.v - a.v) * (b.y - a.y)) / area;
    float dvdy = ((c.v - a.v) * (b.x - a.x) - (b.v - a.v) * (c.x - a.x)) / area;
    float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // Rows are half-open by their centres: minY 1.5 starts at row 1, maxY 3.5 ends before row 3.
    // Triangles that share an edge therefore do not both draw a row centred on it.
    int y0 = std::max(cy0, static_cast<int>(std::ceil(minY - 0.5f)));
    int y1 = std::min(cy1, static_cast<int>(std::ceil(maxY - 0.5f)));
    const DrawVertex* v[3] = {&a, &b, &c};
    const bool plain = a.r == 255 && a.g == 255 && a.b == 255 && a.a == 255;
    for (int y = y0; y < y1; ++y) {
        float yc = y + 0.5f, xl = 1e30f, xr = -1e30f;
        for (int e = 0; e < 3; ++e) {
            const DrawVertex& p = *v[e];
            const DrawVertex& q = *v[(e + 1) % 3];
            // Only edges with their ends on different sides of the row's centre line count. This
            // also skips horizontal edges, so the division below never has a zero divisor.
            if ((p.y <= yc) == (q.y <= yc)) continue;
            float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        // With no edge crossed, xl and xr keep their starting values and the row is skipped.
        if (xl > xr) continue;
        int x0 = std::max(cx0, static_cast<int>(std::ceil(xl - 0.5f)));
        int x1 = std::min(cx1, static_cast<int>(std::ceil(xr - 0.5f)));
        // Taken at the centre of the first pixel left after clipping. The clip thus decides where
        // stepping starts, and with it how the rounding of each step adds up.
        float u = a.u + (x0 + 0.5f - a.x) * dudx + (yc - a.y) * dudy;
        float vv = a.v + (x0 + 0.5f - a.x) * dvdx + (yc - a.y) * dvdy;
        const int tw = tex->width(), th = tex->height();
        int64_t fu = ToFixed(u * tw), fv = ToFixed(vv * th);
        const int64_t du = ToFixed(dudx * tw), dv = ToFixed(dvdx * th);
        for (int x = x0; x < x1; ++x, fu += du, fv += dv) {
            uint8_t* d = &px[(size_t(y) * w + x) * 4];
            // The shift rounds down, so -0.25 texels becomes -1 and is then clamped to the edge
            // texel. Clamping happens in 64 bits, before the value is narrowed to int.
            int tx = static_cast<int>(std::clamp<int64_t>(fu >> 16, 0, tw - 1));
            int ty = static_cast<int>(std::clamp<int64_t>(fv >> 16, 0, th - 1));
            const uint8_t* s = tex->pixels() + (size_t(ty) * tw + tx) * 4;
            if (s[3] == 0) continue;
            // Only a shortcut: Div255(s * 255) is exactly s, so a white tint would give the same
            // bytes the long way.
            if (plain)
                Blend(d, s[0], s[1], s[2], s[3]);
            else
                Blend(d, Div255(s[0] * a.r), Div255(s[1] * a.g), Div255(s[2] * a.b),
                      Div255(s[3] * a.a));
        }
    }
}

void ReferenceDraw(std::vector<uint8_t>& px, int w, int h, const DrawList& list) {
    // Commands must be drawn in list order, since each one blends over the result of those before
    // it.
    for (const DrawCommand& cmd : list.commands()) {
        const enginetest::PixelClip clip = enginetest::ClipOf(cmd, w, h);
        if (clip.empty()) continue;
        const int cx0 = clip.x0, cy0 = clip.y0, cx1 = clip.x1, cy1 = clip.y1;
        const DrawVertex* v = &list.vertices()[cmd.firstVertex];
        const int* ix = &list.indices()[cmd.firstIndex];
        // Indices count from the command's first vertex, and an incomplete last triple is ignored.
        // The texture must not be null, because ReferenceTriangle reads it unconditionally.
        for (uint32_t i = 0; i + 3 <= cmd.indexCount; i += 3)
            ReferenceTriangle(px, w, v[ix[i]], v[ix[i + 1]], v[ix[i + 2]], cmd.texture, cx0, cy0,
                              cx1, cy1);
    }
}

using enginetest::Filled;
using enginetest::Glow;
using enginetest::SpritePtr;

// Visible pixels only in one corner, and touching the texture's edge there.
SpritePtr Corner(int w, int h) {
    return Filled(w, h, [w, h](int x, int y) {
        // For 30 by 20 this leaves columns 21 to 29 of rows 0 to 5 visible, with odd columns
        // opaque and even ones at half alpha.
        bool on = x > w * 2 / 3 && y < h / 3;
        return Color((x * 31 % 256) / 255.f, 0.4f, (y * 17 % 256) / 255.f,
                     on ? (x % 2 ? 1 : 0.5f) : 0);
    });
}

// Every alpha somewhere, opaque and transparent texels mixed.
SpritePtr Mixed(int w, int h) {
    return Filled(w, h, [w](int x, int y) {
        // 37 shares no factor with 256, so k repeats only after 256 pixels. Values below 64 become
        // transparent, those above 190 opaque, and the rest serve as partial alpha.
        int k = (y * w + x) * 37 % 256;
        return Color((x * 11 % 256) / 255.f, (y * 23 % 256) / 255.f, 0.5f,
                     k < 64    ? 0
                     : k > 190 ? 1
                               : k / 255.f);
    });
}

// A turned quad: a rectangle of size s about its centre, turned by `degrees`, showing uv.
void TurnedQuad(DrawList& dl, const Sprite* tex, Vector2 centre, Vector2 s, float degrees, Color c,
                Rect uv) {
    const float r = degrees * 3.14159265f / 180, co = std::cos(r), si = std::sin(r);
    // Corners run bottom-left, bottom-right, top-right, top-left with y pointing down, and the uv
    // list below must keep that order. Positive degrees turn clockwise on the screen.
    const Vector2 local[4] = {
        {-s.x / 2, s.y / 2}, {s.x / 2, s.y / 2}, {s.x / 2, -s.y / 2}, {-s.x / 2, -s.y / 2}};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {centre.x + co * local[i].x - si * local[i].y,
                      centre.y + si * local[i].x + co * local[i].y};
    const Vector2 uvs[4] = {
        {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    dl.AddQuad(tex, corners, uvs, c);
}

}  // namespace

TEST(SoftRasterizerTurnedTest, MatchesThePixelByPixelReferenceOnRandomFrames) {
    // The last two sprites show nothing: one is never painted, and the single pixel of Mixed(1, 1)
    // has k = 0 and so alpha 0. Quads with them must leave the picture unchanged.
    const std::vector<SpritePtr> sprites = {
        Glow(25), Glow(64), Corner(30, 20), Mixed(13, 17), Sprite::Create(4, 4), Mixed(1, 1)};
    for (uint32_t run = 0; run < 120; ++run) {
        // Each frame on the wide path (where the core has it) and on the plain one.
        const uint32_t seed = run / 2 + 1;
        // Runs 0 and 1 share seed 1, runs 2 and 3 seed 2, so 60 different frames are each drawn in
        // both modes.
        const bool wide = run % 2 == 0;
        std::mt19937 rng(seed);
        auto real = [&](float a, float b) {
            return std::uniform_real_distribution<float>(a, b)(rng);
        };
        auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
        // Tall enough for several bands of rows, some quads across their edges.
        const int w = 30 + pick(120), h = 40 + pick(260);
        DrawList dl;
        for (int i = 0, n = 4 + pick(24); i < n; ++i) {
            // A clip stays in force for the quads after it until it is replaced or lifted. It may
            // begin outside the picture, and may even miss it entirely.
            if (pick(6) == 0) dl.SetClip({real(-10, w), real(-10, h), real(0, w), real(0, h)});
            if (pick(6) == 0) dl.Unclip();
            Color c{1, 1, 1, 1};
            // Half the quads stay pure white, which exercises the untinted branch. Of the tinted
            // ones, a third keep full alpha.
            if (pick(2)) c = {real(0, 1), real(0, 1), real(0, 1), pick(3) ? real(0, 1) : 1.0f};
            Rect uv{0, 0, 1, 1};
            switch (pick(4)) {
                case 0:  // a part of the texture
                    uv = {real(0, 0.6f), real(0, 0.6f), real(0.1f, 0.4f), real(0.1f, 0.4f)};
                    break;
                case 1:  // beyond it: the edges are clamped
                    uv = {real(-0.5f, 0), real(-0.5f, 0), real(1, 2), real(1, 2)};
                    break;
                default:
                    break;
            }
            // A quarter of the quads are only a few pixels in size, where a coverage error at an
            // edge shows most.
            const float size = pick(4) == 0 ? real(0.5f, 6) : real(6, float(std::max(w, h)));
            // The angle stays at least one degree away from every multiple of 90, so no quad is
            // upright, while pick(4) still reaches all four quadrants.
            TurnedQuad(dl, sprites[size_t(pick(int(sprites.size())))].get(),
                       {real(-10, w + 10.0f), real(-10, h + 10.0f)}, {size, size * real(0.3f, 2)},
                       real(1, 89) + 90.0f * pick(4), c, uv);
        }
        SoftRasterizer r;
        r.AllowWideVectors(wide);
        r.Resize(w, h);
        r.Clear({0.1f, 0.3f, 0.7f, 1});
        // Copied after Clear and before Draw, so the reference blends over exactly the same
        // background bytes.
        std::vector<uint8_t> ref = r.pixels();
        r.Draw(dl, {});
        ReferenceDraw(ref, w, h, dl);
        size_t bad = 0, first = 0;
        // Counts every differing byte but remembers only the first. At width 50, byte 1234 belongs
        // to pixel 308, reported as (8, 6).
        for (size_t k = 0; k < ref.size(); ++k)
            if (r.pixels()[k] != ref[k] && bad++ == 0) first = k;
        ASSERT_EQ(bad, 0u) << "seed " << seed << (wide ? " (wide)" : " (plain)")
                           << ": first differing byte at pixel (" << (first / 4) % size_t(w) << ", "
                           << (first / 4) / size_t(w) << ")";
    }
}

TEST(SoftRasterizerTurnedTest, VisibleHullHoldsEveryVisiblePixelAndNothingOfAnEmptySprite) {
    EXPECT_TRUE(Sprite::Create(5, 5)->VisibleHull().empty());
    for (const SpritePtr& s : {Glow(25), Corner(30, 20), Mixed(13, 17)}) {
        const auto hull = s->VisibleHull();
        ASSERT_GE(hull.size(), 3u);
        // A point is inside when it lies on the non-negative side of each edge, so points on the
        // outline count. This relies on the hull being convex and wound in one fixed direction.
        auto inside = [&](float x, float y) {
            for (size_t i = 0; i < hull.size(); ++i) {
                const Vector2 p = hull[i], q = hull[(i + 1) % hull.size()];
                if ((q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x) < 0) return false;
            }
            return true;
        };
        for (int y = 0; y < s->height(); ++y) {
            for (int x = 0; x < s->width(); ++x) {
                if (s->pixels()[(size_t(y) * s->width() + x) * 4 + 3] == 0) continue;
                // All four corners of the pixel's square are tested, not its centre: a hull drawn
                // through the centres would cut half a texel off the visible rim.
                for (float cx : {0.0f, 1.0f})
                    for (float cy : {0.0f, 1.0f})
                        ASSERT_TRUE(inside(x + cx, y + cy)) << x << ", " << y;
            }
        }
    }
}
