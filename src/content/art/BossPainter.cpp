/*
 * Paints the boss fight's pictures from polygons, ellipses and gradients laid over one another,
 * later shapes covering earlier ones. A hull kind picks both a drawing routine and a colour
 * scheme, and the same routine run with an all-white scheme gives the hit flash. Hull shapes are
 * written in fractions of the picture's width with y running down, so a nose near y = 1 is at the
 * bottom. Hulls and flashes are painted when first shown, while the small pictures are painted at
 * once. Nothing is cached here: each call builds new sprites.
 */
#include "content/art/BossPainter.h"

#include <cmath>
#include <vector>

#include "content/art/ArtKit.h"

namespace starsail::content {

using engine::Color;
using engine::SpritePainter;
using engine::Vector2;

namespace {

constexpr int kHullPixels = 340;
// 340 pixels over 3.4 world units gives 100 pixels per unit, so the hull keeps its world size if
// only the pixel count changes.
constexpr float kHullPpu = kHullPixels / BossPainter::kHullSize;
constexpr float kHullGlow = 12;
constexpr float kShotPpu = 100;

constexpr Color kHot = Color::Hex(0xFFE6B8);
constexpr Color kDark = Color::Hex(0x1E0810);

// The colours of one hull: its body, its plating, its trim, its glowing heart and the dark
// sockets the heart sits in.
struct Scheme {
    Color body, plate, trim, core, socket = kDark;
};

// Indexed by hull kind, in the order of the cases in DrawHull. The socket is left out of each row
// and so falls back to kDark.
constexpr Scheme kSchemes[BossPainter::kKinds] = {
    {Color::Hex(0xC2561A), Color::Hex(0xFF9A3C), Color::Hex(0xFFD089), Color::Hex(0xFFF2C0)},
    {Color::Hex(0x9E1424), Color::Hex(0xE8323F), Color::Hex(0xFF9B8A), Color::Hex(0xFFD6A0)},
    {Color::Hex(0x8A1570), Color::Hex(0xE23CC0), Color::Hex(0xFFB2EE), Color::Hex(0xFFE0FA)},
    {Color::Hex(0x6E0E1A), Color::Hex(0xB8202E), Color::Hex(0xFF7A3A), Color::Hex(0xFFC070)},
    {Color::Hex(0x8C6414), Color::Hex(0xF2BE3C), Color::Hex(0xFFF0B0), Color::Hex(0xC878FF)},
};

// Every colour of the scheme white: the hit flash's silhouette.
constexpr Scheme kFlash = {Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0.9f),
                           Color(1, 1, 1, 0.95f), Color(1, 1, 1, 0.9f)};

// Points scaled from the unit square onto a picture n pixels across.
std::vector<Vector2> Scaled(std::initializer_list<Vector2> unit, float n) {
    std::vector<Vector2> out;
    out.reserve(unit.size());
    for (Vector2 p : unit) out.push_back({p.x * n, p.y * n});
    return out;
}

// The exhausts at the back (the top of the picture) of every hull.
void Engines(SpritePainter& p, float n, const Scheme& s, std::initializer_list<float> xs, float y) {
    for (float x : xs) {
        p.FillEllipse({x * n, y * n}, {n * 0.05f, n * 0.035f}, s.trim);
        // The gradient's radius equals the ellipse's height radius, so the trim shows only at the
        // left and right of each exhaust.
        p.FillRadialGradient({x * n, y * n}, n * 0.035f, s.core, s.plate);
    }
}

// The heart of a hull: a dark socket with a glowing centre.
void Core(SpritePainter& p, float n, const Scheme& s, Vector2 at, float r) {
    // The socket is 1.3 times the heart's radius, which leaves a dark ring round the glow. With r
    // = 0.085 on 340 pixels the heart is about 29 pixels in radius and the socket about 38.
    p.FillCircle({at.x * n, at.y * n}, r * n * 1.3f, s.socket);
    p.FillRadialGradient({at.x * n, at.y * n}, r * n, s.core, s.plate);
}

// The outline of the first band's hull, also the boss rows' icon.
std::vector<Vector2> ArrowheadHull(float n) {
    // The corners run from the nose at the bottom up one side, through the notch at the back and
    // down the other side, mirrored about x = 0.5. Moving one corner means moving its twin.
    return Scaled({{0.5f, 0.95f},
                   {0.84f, 0.5f},
                   {0.97f, 0.2f},
                   {0.7f, 0.28f},
                   {0.5f, 0.08f},
                   {0.3f, 0.28f},
                   {0.03f, 0.2f},
                   {0.16f, 0.5f}},
                  n);
}

void Arrowhead(SpritePainter& p, float n, const Scheme& s) {
    const auto hull = ArrowheadHull(n);
    p.FillPolygon(hull, s.body);
    const auto plate = Scaled({{0.5f, 0.84f},
                               {0.72f, 0.5f},
                               {0.8f, 0.3f},
                               {0.62f, 0.34f},
                               {0.5f, 0.2f},
                               {0.38f, 0.34f},
                               {0.2f, 0.3f},
                               {0.28f, 0.5f}},
                              n);
    p.FillPolygon(plate, s.plate);
    // The outline goes on after the plating so that the trim stays whole; the centre line,
    // exhausts and heart then lie on top of both.
    p.StrokePolygon(hull, 4, s.trim);
    p.Line({0.5f * n, 0.2f * n}, {0.5f * n, 0.86f * n}, 5, s.body);
    Engines(p, n, s, {0.34f, 0.5f, 0.66f}, 0.16f);
    Core(p, n, s, {0.5f, 0.5f}, 0.085f);
}

void TwinHull(SpritePainter& p, float n, const Scheme& s) {
    for (float x : {0.28f, 0.72f}) {
        p.FillEllipse({x * n, 0.5f * n}, {0.15f * n, 0.42f * n}, s.body);
        p.FillEllipse({x * n, 0.54f * n}, {0.09f * n, 0.32f * n}, s.plate);
        // The prong starts at 0.86, inside the pod that ends at 0.5 + 0.42 = 0.92, so no gap opens
        // between them.
        const auto prong = Scaled({{x - 0.06f, 0.86f}, {x, 0.98f}, {x + 0.06f, 0.86f}}, n);
        p.FillPolygon(prong, s.trim);
    }
    // The bridge reaches from 0.3 to 0.7 and so overlaps the inner half of both pods, joining
    // them. The heart at y = 0.49 sits at its middle, 0.38 + 0.22 / 2.
    p.FillRoundedRect({0.3f * n, 0.38f * n, 0.4f * n, 0.22f * n}, 0.06f * n, s.body);
    p.StrokeRoundedRect({0.3f * n, 0.38f * n, 0.4f * n, 0.22f * n}, 0.06f * n, 3, s.trim);
    // These rings need a loop of their own after the bridge, which would otherwise cover their
    // inner halves.
    for (float x : {0.28f, 0.72f}) p.StrokeCircle({x * n, 0.5f * n}, 0.12f * n, 3, s.trim);
    Engines(p, n, s, {0.28f, 0.72f}, 0.1f);
    Core(p, n, s, {0.5f, 0.49f}, 0.07f);
}

void Hive(SpritePainter& p, float n, const Scheme& s) {
    const Vector2 c{0.5f * n, 0.52f * n};
    for (int i = 0; i < 6; ++i) {
        // The petals sit at 30, 90, 150 degrees and so on, while the hexagon's corners are at
        // multiples of 60, so each petal faces a flat side.
        const float a = (i * 60.f + 30.f) * engine::kDeg2Rad;
        const Vector2 at = ArtKit::OnCircle(c, 0.3f * n, a);
        p.FillEllipse(at, {0.15f * n, 0.15f * n}, s.body);
        p.FillEllipse(at, {0.1f * n, 0.1f * n}, s.plate);
        p.StrokeCircle(at, 0.15f * n, 3, s.trim);
    }
    Vector2 hex[6];
    for (int i = 0; i < 6; ++i)
        hex[i] = ArtKit::OnCircle(c, 0.24f * n, i * 60.f * engine::kDeg2Rad);
    // Drawn over the petals: its flat sides lie about 0.21 from the centre and the petals reach in
    // to 0.15, so their inner ends are hidden.
    p.FillPolygon(hex, s.body);
    p.StrokePolygon(hex, 4, s.trim);
    const auto fang = Scaled({{0.42f, 0.8f}, {0.5f, 0.97f}, {0.58f, 0.8f}}, n);
    p.FillPolygon(fang, s.trim);
    Core(p, n, s, {0.5f, 0.52f}, 0.11f);
}

void Dreadnought(SpritePainter& p, float n, const Scheme& s) {
    const auto hull = Scaled({{0.5f, 0.97f},
                              {0.64f, 0.78f},
                              {0.68f, 0.2f},
                              {0.58f, 0.05f},
                              {0.42f, 0.05f},
                              {0.32f, 0.2f},
                              {0.36f, 0.78f}},
                             n);
    // The spines come before the hull, which then covers their roots where the two overlap.
    for (int i = 0; i < 5; ++i) {
        // Lengths alternate between 0.2 and 0.24. Row 0 ends at 0.5 + 0.16 + 0.2 = 0.86 and row 1
        // at 0.9, with the other side mirrored.
        const float y = 0.26f + 0.12f * i, len = 0.2f + 0.04f * (i % 2);
        for (float side : {-1.f, 1.f}) {
            const float x0 = 0.5f + side * 0.16f, x1 = 0.5f + side * (0.16f + len);
            const auto spine = Scaled({{x0, y - 0.04f}, {x1, y + 0.03f}, {x0, y + 0.05f}}, n);
            p.FillPolygon(spine, s.trim);
        }
    }
    p.FillPolygon(hull, s.body);
    p.FillRoundedRect({0.42f * n, 0.22f * n, 0.16f * n, 0.6f * n}, 0.05f * n, s.plate);
    p.StrokePolygon(hull, 4, s.trim);
    Engines(p, n, s, {0.44f, 0.56f}, 0.08f);
    Core(p, n, s, {0.5f, 0.62f}, 0.07f);
    Core(p, n, s, {0.5f, 0.36f}, 0.05f);
}

void Crown(SpritePainter& p, float n, const Scheme& s) {
    const Vector2 c{0.5f * n, 0.5f * n};
    Vector2 star[16];
    for (int i = 0; i < 16; ++i) {
        // Sixteen corners, 22.5 degrees apart, alternate between the radii 0.47 and 0.34, which
        // makes eight points. Starting at 90 degrees puts the first point straight down, where the
        // nose belongs.
        const float a = (i * 22.5f + 90.f) * engine::kDeg2Rad;
        star[i] = ArtKit::OnCircle(c, (i % 2 == 0 ? 0.47f : 0.34f) * n, a);
    }
    p.FillPolygon(star, s.body);
    p.StrokePolygon(star, 4, s.trim);
    p.FillCircle(c, 0.3f * n, s.plate);
    p.StrokeCircle(c, 0.3f * n, 4, s.trim);
    p.FillCircle(c, 0.2f * n, s.socket);
    // The heart is painted here and not through Core, because its gradient runs from the trim in
    // the middle to the core colour at the rim, where Core runs from the core colour to the
    // plating.
    p.FillRadialGradient(c, 0.17f * n, s.trim, s.core);
    p.FillCircle(c, 0.06f * n, s.trim);
}

void DrawHull(SpritePainter& p, int kind, const Scheme& s) {
    const float n = kHullPixels;
    switch (kind) {
        case 1:
            TwinHull(p, n, s);
            break;
        case 2:
            Hive(p, n, s);
            break;
        case 3:
            Dreadnought(p, n, s);
            break;
        case 4:
            Crown(p, n, s);
            break;
        default:
            Arrowhead(p, n, s);
            break;
    }
}

// Any kind outside 0..4 becomes 0, which keeps the index into kSchemes in range: both -1 and 5
// give the arrowhead.
int KindIn(int kind) {
    return kind >= 0 && kind < BossPainter::kKinds ? kind : 0;
}

BossPainter::SpritePtr ShotSprite(int width, int height, const ArtKit::Draw& draw) {
    return ArtKit::Glow(ArtKit::Paint(width, height, kShotPpu, draw), 5, 1.0f);
}

}  // namespace

BossPainter::SpritePtr BossPainter::Hull(int kind) {
    const int k = KindIn(kind);
    // `k` is captured by value because the lambda runs after this call has returned.
    auto hull = ArtKit::PaintLater(kHullPixels, kHullPixels, kHullPpu,
                                   [k](SpritePainter& p) { DrawHull(p, k, kSchemes[k]); });
    return ArtKit::Glow(hull, kHullGlow, 0.85f);
}

BossPainter::SpritePtr BossPainter::HullFlash(int kind) {
    const int k = KindIn(kind);
    // Size, scale and glow radius match Hull's, so that the flash lies exactly over the hull; only
    // the colours, the glow's strength and its tint differ.
    auto flash = ArtKit::PaintLater(kHullPixels, kHullPixels, kHullPpu,
                                    [k](SpritePainter& p) { DrawHull(p, k, kFlash); });
    return ArtKit::Glow(flash, kHullGlow, 0.6f, Color(1, 1, 1, 1));
}

BossPainter::SpritePtr BossPainter::Turret() {
    constexpr int n = 80;
    // At the hull's scale, 80 pixels make a pod 0.8 world units across.
    auto pod = ArtKit::Paint(n, n, kHullPpu, [](SpritePainter& p) {
        const Vector2 c{n * 0.5f, n * 0.5f};
        // The barrel goes first so that the disc hides its upper end. It reaches y = 0.96 and the
        // disc 0.84, so about 10 pixels stick out below.
        p.FillRoundedRect({n * 0.42f, n * 0.5f, n * 0.16f, n * 0.46f}, 4, Color::Hex(0xD8DCE4));
        p.FillCircle(c, n * 0.34f, Color::Hex(0x6A6E78));
        p.FillCircle(c, n * 0.26f, Color::Hex(0xE6E8EE));
        p.StrokeCircle(c, n * 0.34f, 3, Color(1, 1, 1, 1));
        p.FillCircle(c, n * 0.1f, Color::Hex(0x2A2C34));
    });
    return ArtKit::Glow(pod, 4, 0.6f);
}

engine::Color BossPainter::TurretTint(int kind) {
    // KindIn gives the same fallback as in Hull, so an unknown kind still gets a matching hull and
    // turret.
    return kSchemes[KindIn(kind)].trim;
}

BossPainter::SpritePtr BossPainter::Shot(int kind) {
    // These are turret kinds, not hull kinds. Kind 1 and any unknown value take the default, the
    // orb.
    switch (kind) {
        case 2:
            return ShotSprite(14, 36, [](SpritePainter& p) {
                p.FillRoundedRect({1, 1, 12, 34}, 6, Color::Hex(0xE8323F));
                p.FillRoundedRect({4, 5, 6, 26}, 3, kHot);
            });
        case 3:
            return ShotSprite(28, 28, [](SpritePainter& p) {
                Vector2 star[8];
                for (int i = 0; i < 8; ++i)
                    star[i] = ArtKit::OnCircle({14, 14}, i % 2 == 0 ? 13.f : 5.f,
                                               i * 45.f * engine::kDeg2Rad);
                p.FillPolygon(star, Color::Hex(0xFF3CC8));
                p.FillCircle({14, 14}, 4, Color::Hex(0xFFE0FA));
            });
        default:
            return ShotSprite(26, 26, [](SpritePainter& p) {
                p.FillRadialGradient({13, 13}, 12, kHot, Color::Hex(0xFF8A2A));
                p.StrokeCircle({13, 13}, 11, 2, Color::Hex(0xFFD089));
            });
    }
}

BossPainter::SpritePtr BossPainter::Arrow() {
    constexpr int n = 72;
    auto arrow = ArtKit::Paint(n, n, 100, [](SpritePainter& p) {
        const Vector2 chevron[] = {{n * 0.5f, n * 0.08f},  {n * 0.92f, n * 0.62f},
                                   {n * 0.64f, n * 0.62f}, {n * 0.5f, n * 0.44f},
                                   {n * 0.36f, n * 0.62f}, {n * 0.08f, n * 0.62f}};
        p.FillPolygon(chevron, Color::Hex(0xFF6A3D));
        p.StrokePolygon(chevron, 3, kHot);
    });
    return ArtKit::Glow(arrow, 6, 0.9f);
}

BossPainter::SpritePtr BossPainter::TraningIcon() {
    constexpr int n = 120;
    return ArtKit::Paint(n, n, 100, [](SpritePainter& p) {
        const Vector2 c{n * 0.5f, n * 0.5f};
        const Color cyan = Color::Hex(0x4FE3FF);
        p.StrokeCircle(c, n * 0.4f, 6, cyan);
        p.StrokeCircle(c, n * 0.22f, 5, cyan.WithAlpha(0.8f));
        p.FillCircle(c, n * 0.07f, Color(1, 1, 1, 1));
        for (int i = 0; i < 4; ++i) {
            const float a = i * 90.f * engine::kDeg2Rad;
            // The ticks run from 0.3 to 0.48 and so cross the outer ring at 0.4.
            p.Line(ArtKit::OnCircle(c, n * 0.3f, a), ArtKit::OnCircle(c, n * 0.48f, a), 6, cyan);
        }
    });
}

BossPainter::SpritePtr BossPainter::BossIcon() {
    constexpr int n = 120;
    return ArtKit::Paint(n, n, 100, [](SpritePainter& p) {
        const Scheme& s = kSchemes[0];
        const auto hull = ArrowheadHull(n);
        p.FillPolygon(hull, s.plate);
        // Line widths are in pixels and do not scale with the outline: 4 pixels weigh nearly three
        // times as much here as on the 340-pixel hull.
        p.StrokePolygon(hull, 4, s.trim);
        p.FillCircle({n * 0.5f, n * 0.5f}, n * 0.12f, kDark);
        p.FillCircle({n * 0.5f, n * 0.5f}, n * 0.07f, s.core);
    });
}

}  // namespace starsail::content
