/*
 * Paints the shots and their effects, mostly as a coloured shape with white at its heart, so a
 * tint changes the look while the middle stays bright. The lambdas copy the tint and sizes they
 * use instead of borrowing them. Shapes are laid out in pixels, and the density given to
 * ArtKit::Paint sets how large they stand in the world: a higher one makes a smaller shot.
 */
#include "content/art/ShotPainter.h"

#include <array>
#include <cmath>

#include "content/art/ArtKit.h"
#include "content/art/ShipPainter.h"

namespace starsail::content {

using engine::Color;
using engine::SpritePainter;
using engine::Vector2;

namespace {

constexpr Color kCyan = ShipPainter::kCyan;
constexpr Color kWhite = ShipPainter::kWhite;
constexpr float kShotPpu = 160;
constexpr float kEffectPpu = 100;

}  // namespace

ShotPainter::SpritePtr ShotPainter::Laser(Color tint) {
    auto laser = ArtKit::Paint(14, 52, 115, [tint](SpritePainter& p) {
        p.Line({7, 7}, {7, 45}, 10, tint);
        p.Line({7, 9}, {7, 43}, 4.5f, kWhite);
    });
    return ArtKit::Glow(laser, 5, 1.0f);
}

ShotPainter::SpritePtr ShotPainter::Rocket() {
    auto rocket = ArtKit::Paint(20, 46, kShotPpu, [](SpritePainter& p) {
        std::array<Vector2, 5> body{Vector2{10, 2}, {16, 12}, {16, 36}, {4, 36}, {4, 12}};
        p.FillPolygon(body, kWhite);
        std::array<Vector2, 3> fin{Vector2{4, 28}, {0, 40}, {20, 40}};
        p.FillPolygon(fin, kCyan);
        p.FillCircle({10, 41}, 4, Color::Hex(0x9FF0FF, 0.9f));
    });
    return ArtKit::Glow(rocket, 4, 0.9f);
}

ShotPainter::SpritePtr ShotPainter::Orb(Color tint, int n) {
    auto orb = ArtKit::Paint(n, n, kShotPpu, [tint, n](SpritePainter& p) {
        // The outer colour is the tint at alpha 0, so the white turns to the tint as it fades; the
        // tint's own alpha plays no part.
        p.FillRadialGradient({n / 2.f, n / 2.f}, n * 0.45f, kWhite, tint.WithAlpha(0.0f));
        p.FillCircle({n / 2.f, n / 2.f}, n * 0.18f, kWhite);
    });
    return ArtKit::Glow(orb, 4, 0.8f);
}

ShotPainter::SpritePtr ShotPainter::Mine() {
    constexpr int n = 48;
    auto mine = ArtKit::Paint(n, n, 140, [](SpritePainter& p) {
        const Vector2 c{n / 2.f, n / 2.f};
        // Spokes come first: they run from the centre out to 21 pixels, and the body of radius
        // 12.5 then hides their inner part.
        for (int i = 0; i < 8; ++i) {
            float a = i * 45.f * engine::kDeg2Rad;
            p.Line(c, ArtKit::OnCircle(c, n * 0.44f, a), 3, kCyan);
        }
        p.FillCircle(c, n * 0.26f, ShipPainter::kDeep);
        p.StrokeCircle(c, n * 0.26f, 2.5f, kWhite);
        p.FillCircle(c, n * 0.08f, Color::Hex(0xBFF6FF));
    });
    return ArtKit::Glow(mine, 4, 0.8f);
}

ShotPainter::SpritePtr ShotPainter::Beam(int width, Color tint, float coreAlpha) {
    auto beam = ArtKit::Paint(width, 256, 40, [=](SpritePainter& p) {
        const float w = static_cast<float>(width);
        // Both strips are centred on the width: at 20 the tint runs from 3 to 17 and the core from
        // 7.6 to 12.4. The tint's own alpha is replaced by 0.55.
        p.FillRoundedRect({w * 0.15f, 2, w * 0.7f, 252}, w * 0.3f, tint.WithAlpha(0.55f));
        p.FillRoundedRect({w * 0.38f, 4, w * 0.24f, 248}, w * 0.1f, kWhite.WithAlpha(coreAlpha));
    });
    return ArtKit::Glow(beam, 5, 0.8f);
}

ShotPainter::SpritePtr ShotPainter::Spark(Color tint) {
    return ArtKit::Paint(16, 16, kEffectPpu, [tint](SpritePainter& p) {
        // Returned without a glow: the gradient is itself a soft spot, faded out half a pixel
        // inside the edge.
        p.FillRadialGradient({8, 8}, 7.5f, kWhite, tint.WithAlpha(0));
    });
}

ShotPainter::SpritePtr ShotPainter::Ring(Color tint) {
    constexpr int n = 96;
    auto ring = ArtKit::Paint(n, n, kEffectPpu, [tint](SpritePainter& p) {
        p.StrokeCircle({n / 2.f, n / 2.f}, n * 0.42f, 4, tint);
    });
    return ArtKit::Glow(ring, 4, 0.8f);
}

}  // namespace starsail::content
