/*
 * Paints the starfield and the emblem into new sprites. Each function draws through a
 * SpritePainter in an inner block, so the painter is gone before the sprite is returned or handed
 * on for its glow. The starfield takes its random values from one generator seeded by the caller,
 * while the emblem's points are shares of its size.
 */
#include "content/Art.h"

#include <array>

#include "content/Palette.h"
#include "engine/core/Random.h"
#include "engine/render/SpritePainter.h"

namespace starsail::content {

using engine::Color;
using engine::Vector2;

std::shared_ptr<engine::Sprite> Art::Starfield(int width, int height, uint64_t seed) {
    auto sprite = engine::Sprite::Create(width, height);
    engine::Random rng(seed);
    {
        engine::SpritePainter p(*sprite);
        p.Clear(Palette::kSpaceDeep);
        // A faint nebula glow so that the black is not flat.
        p.FillRadialGradient({width * 0.3f, height * 0.25f}, width * 0.7f,
                             Color::Hex(0x1A2260, 0.55f), Color::Hex(0x0B1030, 0));
        p.FillRadialGradient({width * 0.8f, height * 0.75f}, width * 0.6f,
                             Color::Hex(0x2A1450, 0.35f), Color::Hex(0x0B1030, 0));
        // One star for every 1400 pixels: 1080 by 1920 gives 1481. A picture of fewer than 1400
        // pixels gets none.
        const int stars = width * height / 1400;
        for (int i = 0; i < stars; ++i) {
            // The braces fix the order of the two draws, x before y. Changing the order or number
            // of draws changes the field a seed gives.
            Vector2 at{rng.Range(0.f, static_cast<float>(width)), rng.Range(0.f, static_cast<float>(height))};
            float bright = rng.Range(0.35f, 1.f);
            // One draw picks the size class, the next the radius. No radius falls between 1.2 and
            // 1.4, so the test below gives halos to the large class only; a star of radius 2 gets
            // one of radius 6, painted first to lie beneath it.
            float r = rng.value() < 0.93f ? rng.Range(0.5f, 1.2f) : rng.Range(1.4f, 2.4f);
            Color c = rng.value() < 0.2f ? Color(0.75f, 0.85f, 1, bright) : Color(1, 1, 1, bright);
            if (r > 1.4f) p.FillCircle(at, r * 3.f, c.WithAlpha(0.12f));
            p.FillCircle(at, r, c);
        }
    }
    return sprite;
}

std::shared_ptr<engine::Sprite> Art::Emblem(int size) {
    auto sprite = engine::Sprite::Create(size, size);
    const float s = static_cast<float>(size);
    {
        engine::SpritePainter p(*sprite);
        p.Clear();
        // The far planet with its ring.
        Vector2 planet{s * 0.62f, s * 0.34f};
        p.FillRadialGradient(planet, s * 0.2f, Color::Hex(0x7A5CFF), Color::Hex(0x2B1A6E));
        p.StrokeCircle(planet, s * 0.27f, s * 0.012f, Color::Hex(0xBFA8FF, 0.8f));
        // The ship: an arrowhead pointing up, cyan and white.
        std::array<Vector2, 4> hull{Vector2{s * 0.42f, s * 0.30f}, {s * 0.60f, s * 0.82f},
                                    {s * 0.42f, s * 0.70f}, {s * 0.24f, s * 0.82f}};
        // y grows downwards: the nose is at 0.30 and the wing tips at 0.82, with the point at 0.70
        // notching the tail.
        p.FillPolygon(hull, Palette::kAccent);
        std::array<Vector2, 3> cockpit{Vector2{s * 0.42f, s * 0.42f}, {s * 0.47f, s * 0.62f},
                                       {s * 0.37f, s * 0.62f}};
        p.FillPolygon(cockpit, Color(1, 1, 1, 0.95f));
        p.FillCircle({s * 0.42f, s * 0.80f}, s * 0.05f, Color::Hex(0xFFB347, 0.9f));
    }
    return engine::SpritePainter::WithGlow(*sprite, size * 0.04f, 0.8f);
}

}  // namespace starsail::content
