/*
 * Turns drawing callbacks into sprites, at once or on first showing, and supplies the repeatable
 * noise, colour and circle maths that painters draw with. Both painting routes clear the canvas
 * before the callback runs. The deferred route moves the callback into the sprite's own painter,
 * so whatever it captures has to outlive the call that made it.
 */
#include "content/art/ArtKit.h"

#include <algorithm>
#include <cmath>

namespace starsail::content {

using engine::Color;
using engine::Sprite;
using engine::SpritePainter;
using engine::Vector2;

ArtKit::SpritePtr ArtKit::Paint(int width, int height, float pixelsPerUnit, const Draw& draw) {
    auto sprite = Sprite::Create(width, height, pixelsPerUnit);
    SpritePainter p(*sprite);
    p.Clear();
    draw(p);
    return sprite;
}

ArtKit::SpritePtr ArtKit::Glow(const SpritePtr& sprite, float radius, float strength,
                               std::optional<Color> tint) {
    return SpritePainter::WithGlowLater(sprite, radius, strength, tint);
}

ArtKit::SpritePtr ArtKit::PaintLater(int width, int height, float pixelsPerUnit, Draw draw) {
    return Sprite::CreateLater(width, height, pixelsPerUnit, {0.5f, 0.5f},
                               [draw = std::move(draw)](Sprite& s) {
                                   SpritePainter p(s);
                                   p.Clear();
                                   draw(p);
                               });
}

float ArtKit::Hash(float x, float y) {
    const float h = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
    return h - std::floor(h);
}

float ArtKit::Noise(float x, float y) {
    const float ix = std::floor(x), iy = std::floor(y);
    const float fx = x - ix, fy = y - iy;
    // Smoothstep weights have zero slope at 0 and 1, so no crease shows where two cells meet.
    const float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    const float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1),
                d = Hash(ix + 1, iy + 1);
    // With both weights 0 this is `a`; with both 1 the terms cancel down to `d`.
    return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
}

Color ArtKit::Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Where y runs down the picture, 90 degrees points down.
Vector2 ArtKit::OnCircle(Vector2 centre, float radius, float angle, Vector2 stretch) {
    return {centre.x + std::cos(angle) * radius * stretch.x,
            centre.y + std::sin(angle) * radius * stretch.y};
}

}  // namespace starsail::content
