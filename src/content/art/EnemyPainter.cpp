/*
 * Paints the enemy ships, their shots, the ring round a target and a minimap dot. Ships and shots
 * each go through one local helper that fixes the scale and adds the glow, so the public methods
 * supply only size and shapes. Ship shapes are fractions of the picture's side, with y running
 * down, while shots are given in whole pixels on their small canvases. The pictures themselves are
 * painted during the call, and shapes drawn later cover earlier ones.
 */
#include "content/art/EnemyPainter.h"

#include <cmath>

#include "content/art/ArtKit.h"

namespace starsail::content {

using engine::Color;
using engine::SpritePainter;
using engine::Vector2;

namespace {

constexpr Color kOrange = Color::Hex(0xFF8A2A);
constexpr Color kEmber = Color::Hex(0xFF5A1F);
constexpr Color kRed = Color::Hex(0xFF2E3C);
constexpr Color kMagenta = Color::Hex(0xFF3CC8);
constexpr Color kHot = Color::Hex(0xFFE0B0);
constexpr Color kDark = Color::Hex(0x2A0A12);

constexpr float kShipPpu = 120;  // the enemies' pixels per world unit
constexpr float kShotPpu = 100;

// An enemy ship's picture, `n` pixels square, with the glow every kind has.
EnemyPainter::SpritePtr Ship(int n, float glow, float strength,
                             const std::function<void(SpritePainter&, float)>& draw) {
    const float size = static_cast<float>(n);
    // Capturing by reference works only because Paint runs the callback before it returns. With
    // PaintLater, `draw` and `size` would be gone by the time it ran.
    return ArtKit::Glow(ArtKit::Paint(n, n, kShipPpu, [&](SpritePainter& p) { draw(p, size); }),
                        glow, strength);
}

// A shot's picture with its bright glow.
EnemyPainter::SpritePtr Shot(int width, int height, const ArtKit::Draw& draw) {
    return ArtKit::Glow(ArtKit::Paint(width, height, kShotPpu, draw), 5, 1.0f);
}

}  // namespace

EnemyPainter::SpritePtr EnemyPainter::Dart() {
    return Ship(112, 8, 0.9f, [](SpritePainter& p, float n) {
        const Vector2 hull[] = {{n * 0.5f, n * 0.94f}, {n * 0.9f, n * 0.18f},
                                {n * 0.62f, n * 0.3f}, {n * 0.5f, n * 0.08f},
                                {n * 0.38f, n * 0.3f}, {n * 0.1f, n * 0.18f}};
        p.FillPolygon(hull, kEmber);
        // The hull's six corners drawn inwards, which leaves an ember border round the orange.
        const Vector2 inner[] = {{n * 0.5f, n * 0.82f}, {n * 0.78f, n * 0.26f},
                                 {n * 0.6f, n * 0.34f}, {n * 0.5f, n * 0.2f},
                                 {n * 0.4f, n * 0.34f}, {n * 0.22f, n * 0.26f}};
        p.FillPolygon(inner, kOrange);
        p.StrokePolygon(hull, 2.5f, kHot);
        p.FillCircle({n * 0.5f, n * 0.56f}, n * 0.07f, kHot);
    });
}

EnemyPainter::SpritePtr EnemyPainter::Bomber() {
    return Ship(128, 9, 0.85f, [](SpritePainter& p, float n) {
        const Vector2 hull[] = {{n * 0.5f, n * 0.88f},  {n * 0.8f, n * 0.62f},
                                {n * 0.84f, n * 0.28f}, {n * 0.5f, n * 0.14f},
                                {n * 0.16f, n * 0.28f}, {n * 0.2f, n * 0.62f}};
        p.FillPolygon(hull, kRed);
        p.StrokePolygon(hull, 3, kHot.WithAlpha(0.9f));
        // The pods follow the hull's outline and so cover it at the sides: the left one spans x
        // 0.05 to 0.23, across the hull's edge.
        p.FillEllipse({n * 0.14f, n * 0.46f}, {n * 0.09f, n * 0.2f}, kEmber);
        p.FillEllipse({n * 0.86f, n * 0.46f}, {n * 0.09f, n * 0.2f}, kEmber);
        p.FillCircle({n * 0.5f, n * 0.5f}, n * 0.14f, kDark);
        p.FillCircle({n * 0.5f, n * 0.5f}, n * 0.09f, kOrange);
        // Starts at 0.64, exactly where the dark socket ends (0.5 + 0.14).
        p.Line({n * 0.5f, n * 0.64f}, {n * 0.5f, n * 0.84f}, 4, kHot);
    });
}

EnemyPainter::SpritePtr EnemyPainter::Hunter() {
    return Ship(112, 8, 1.0f, [](SpritePainter& p, float n) {
        const Vector2 hull[] = {{n * 0.5f, n * 0.96f},  {n * 0.7f, n * 0.6f},
                                {n * 0.94f, n * 0.34f}, {n * 0.66f, n * 0.4f},
                                {n * 0.5f, n * 0.12f},  {n * 0.34f, n * 0.4f},
                                {n * 0.06f, n * 0.34f}, {n * 0.3f, n * 0.6f}};
        p.FillPolygon(hull, kMagenta);
        p.StrokePolygon(hull, 2.5f, Color::Hex(0xFFC4F0));
        p.FillCircle({n * 0.5f, n * 0.56f}, n * 0.12f, kDark);
        p.FillRadialGradient({n * 0.5f, n * 0.56f}, n * 0.1f, kHot, kMagenta);
    });
}

EnemyPainter::SpritePtr EnemyPainter::Follower() {
    return Ship(104, 8, 1.0f, [](SpritePainter& p, float n) {
        const Vector2 c{n * 0.5f, n * 0.5f};
        Vector2 star[16];
        for (int i = 0; i < 16; ++i) {
            // Starting at -90 degrees puts corner 0 at the top, the follower's nose.
            const float a = (i * 22.5f - 90) * engine::kDeg2Rad;
            // Even corners are spikes and odd ones the dips between them. All but the nose are
            // shortened by 0.92, so at 104 pixels the nose reaches about 49 pixels from the
            // centre, the other spikes 45 and the dips 29.
            const float r = (i % 2 == 0 ? 0.47f : 0.3f) * n * (i == 0 ? 1.0f : 0.92f);
            star[i] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
        }
        p.FillPolygon(star, kRed);
        p.StrokePolygon(star, 2, kOrange);
        p.FillCircle(c, n * 0.2f, kDark);
        p.FillRadialGradient(c, n * 0.16f, kHot, kEmber);
    });
}

EnemyPainter::SpritePtr EnemyPainter::Bolt() {
    return Shot(14, 34, [](SpritePainter& p) {
        p.FillRoundedRect({1, 1, 12, 32}, 6, kEmber);
        // Inset by 3 pixels on every side, so the ember shows as an even rim round the hot core.
        p.FillRoundedRect({4, 4, 6, 26}, 3, kHot);
    });
}

EnemyPainter::SpritePtr EnemyPainter::Bomb() {
    return Shot(30, 30, [](SpritePainter& p) {
        p.FillRadialGradient({15, 15}, 14, kHot, kRed);
        p.StrokeCircle({15, 15}, 12, 2, kOrange);
    });
}

EnemyPainter::SpritePtr EnemyPainter::Homing() {
    return Shot(22, 30, [](SpritePainter& p) {
        const Vector2 d[] = {{11, 1}, {21, 15}, {11, 29}, {1, 15}};
        p.FillPolygon(d, kMagenta);
        const Vector2 core[] = {{11, 7}, {16, 15}, {11, 23}, {6, 15}};
        p.FillPolygon(core, kHot);
    });
}

EnemyPainter::SpritePtr EnemyPainter::TargetRing() {
    constexpr int kSize = 240;
    auto ring = ArtKit::Paint(kSize, kSize, 56, [](SpritePainter& p) {
        const float c = kSize / 2.f, r = kSize * 0.42f;
        for (int i = 0; i < 16; ++i) {
            // Sixteen dashes start every 0.393 radians and each covers 0.22, leaving a gap of
            // about 0.17. Each is a straight line, short enough to pass for an arc.
            const float a0 = i / 16.f * 2 * 3.14159265f, a1 = a0 + 0.22f;
            p.Line({c + std::cos(a0) * r, c + std::sin(a0) * r},
                   {c + std::cos(a1) * r, c + std::sin(a1) * r}, 5, Color::Hex(0xFF6A3D));
        }
        p.StrokeCircle({c, c}, r * 0.9f, 1.5f, Color::Hex(0xFFC94A, 0.6f));
    });
    return ArtKit::Glow(ring, 8, 0.9f);
}

EnemyPainter::SpritePtr EnemyPainter::Dot() {
    // The scale follows from the wanted width: 32 pixels over 8 units is 4 pixels per unit, so
    // kDotUnits can change without touching the drawing.
    return ArtKit::Paint(32, 32, 32 / kDotUnits, [](SpritePainter& p) {
        p.FillCircle({16, 16}, 14, Color(1, 1, 1, 1));
    });
}

}  // namespace starsail::content
