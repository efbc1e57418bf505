/*
 * Paints the sky pictures from seeded random draws. The menu sky goes through ArtKit::Paint, while
 * the nebula and the star layers go through ArtKit::PaintLater and make their generator inside the
 * painter. The star pictures share Scatter, which draws a place and then hands the same generator
 * to a star callback. The order of draws is therefore part of the picture: adding, dropping or
 * moving one changes the stars after it for the same seed.
 */
#include "content/art/SkyPainter.h"

#include <functional>

#include "content/Palette.h"
#include "content/art/ArtKit.h"
#include "engine/core/Random.h"

namespace starsail::content {

using engine::Color;
using engine::Random;
using engine::SpritePainter;
using engine::Vector2;

namespace {

// Pixels per world unit: a nebula 20 units wide is painted on 200 pixels, a star layer of that
// width on 1280.
constexpr float kNebulaPpu = 10;  // the nebulae are soft: few pixels serve
constexpr float kStarsPpu = 64;

using Star = std::function<void(SpritePainter&, Random&, Vector2 at)>;

// `count` stars at random places between `from` and `to`; `star` draws each once its place is
// drawn.
void Scatter(SpritePainter& p, Random& rng, int count, Vector2 from, Vector2 to, const Star& star) {
    for (int i = 0; i < count; ++i) {
        // Braced values are evaluated left to right, so x is drawn before y whatever the compiler.
        const Vector2 at{rng.Range(from.x, to.x), rng.Range(from.y, to.y)};
        star(p, rng, at);
    }
}

// A square layer of stars `units` world units across, `density` of them a square unit, kept
// `margin` pixels off the edges; painted when first shown (in play), from its own seed.
SkyPainter::SpritePtr Layer(const char* name, float units, uint64_t seed, float density,
                            float margin, Star star) {
    const int n = static_cast<int>(units * kStarsPpu);
    // Captured by value, since the painter may run long after Layer has returned; references to
    // its parameters would dangle.
    auto layer = ArtKit::PaintLater(n, n, kStarsPpu, [=](SpritePainter& p) {
        Random rng(seed);
        const float f = static_cast<float>(n);
        // The count grows with the area: 20 units at a density of 1.6 give 20 * 20 * 1.6 = 640
        // stars.
        Scatter(p, rng, static_cast<int>(units * units * density), {margin, margin},
                {f - margin, f - margin}, star);
    });
    layer->name = name;
    return layer;
}

}  // namespace

SkyPainter::SpritePtr SkyPainter::Starfield(int width, int height, uint64_t seed) {
    Random rng(seed);
    return ArtKit::Paint(width, height, 100, [&](SpritePainter& p) {
        p.Clear(Palette::kSpaceDeep);
        // A faint nebula glow so that the black is not flat.
        p.FillRadialGradient({width * 0.3f, height * 0.25f}, width * 0.7f,
                             Color::Hex(0x1A2260, 0.55f), Color::Hex(0x0B1030, 0));
        p.FillRadialGradient({width * 0.8f, height * 0.75f}, width * 0.6f,
                             Color::Hex(0x2A1450, 0.35f), Color::Hex(0x0B1030, 0));
        const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
        // Whole-number division, one star per 1400 pixels: 1280 x 720 gives 658.
        Scatter(p, rng, width * height / 1400, {0, 0}, size,
                [](SpritePainter& p, Random& rng, Vector2 at) {
                    float bright = rng.Range(0.35f, 1.f);
                    // About 93 in 100 stars are small. The two ranges leave a gap from 1.2 to 1.4,
                    // so the halo test below picks out the large ones.
                    float r = rng.value() < 0.93f ? rng.Range(0.5f, 1.2f) : rng.Range(1.4f, 2.4f);
                    Color c = rng.value() < 0.2f ? Color(0.75f, 0.85f, 1, bright)
                                                 : Color(1, 1, 1, bright);
                    if (r > 1.4f) p.FillCircle(at, r * 3.f, c.WithAlpha(0.12f));
                    p.FillCircle(at, r, c);
                });
    });
}

SkyPainter::SpritePtr SkyPainter::Nebula(float widthUnits, float heightUnits, uint64_t seed) {
    const int w = static_cast<int>(widthUnits * kNebulaPpu),
              h = static_cast<int>(heightUnits * kNebulaPpu);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Shown in play only: painted when first shown, from its own seed.
    auto tile = ArtKit::PaintLater(w, h, kNebulaPpu, [=](SpritePainter& p) {
        Random rng(seed);
        const Color clouds[3] = {Color::Hex(0x2A2F8A, 0.22f), Color::Hex(0x5A1F7A, 0.16f),
                                 Color::Hex(0x0F5A7A, 0.16f)};
        // The colours take turns, so nine clouds make three of each.
        for (int i = 0; i < 9; ++i) {
            const Vector2 c{rng.Range(0.f, fw), rng.Range(0.f, fh)};
            const float r = rng.Range(fw * 0.18f, fw * 0.4f);
            const Color col = clouds[i % 3];
            // Each cloud is also painted one tile away in every direction. On a tile 200 wide, a
            // cloud at x = 5 with radius 40 has a copy at 205, which covers 165 to 200 and
            // continues it at the right edge. One neighbour each way is enough while the radius,
            // at most 0.4 of the width, does not exceed the height.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const Vector2 at{c.x + dx * fw, c.y + dy * fh};
                    // Skips the copies that lie wholly outside the tile.
                    if (at.x + r < 0 || at.x - r > fw || at.y + r < 0 || at.y - r > fh) continue;
                    p.FillRadialGradient(at, r, col, col.WithAlpha(0));
                }
        }
    });
    tile->name = "BGTile";
    return tile;
}

SkyPainter::SpritePtr SkyPainter::NearStars(float units, uint64_t seed) {
    // The margin of 6 pixels is more than the largest disc radius, 3.8, so no disc is cut at the
    // edge.
    return Layer("BGNear", units, seed, 1.6f, 6, [](SpritePainter& p, Random& rng, Vector2 at) {
        const float bright = rng.Range(0.3f, 0.95f);
        const bool big = rng.value() < 0.06f;
        const float r = big ? rng.Range(2.4f, 3.8f) : rng.Range(0.9f, 1.9f);
        const Color c =
            rng.value() < 0.25f ? Color(0.7f, 0.85f, 1, bright) : Color(1, 0.97f, 0.92f, bright);
        if (big) p.FillRadialGradient(at, r * 3.f, c.WithAlpha(0.3f), c.WithAlpha(0));
        p.FillCircle(at, r, c);
    });
}

SkyPainter::SpritePtr SkyPainter::FarStars(float units, uint64_t seed) {
    return Layer("BGFar", units, seed, 2.2f, 1, [](SpritePainter& p, Random& rng, Vector2 at) {
        // Alpha ends at 0.5, against 0.95 for the near stars, which keeps this layer behind them
        // to the eye.
        const float a = rng.Range(0.18f, 0.5f);
        const Color c = rng.value() < 0.3f ? Color(0.65f, 0.78f, 1, a) : Color(0.9f, 0.92f, 1, a);
        p.FillCircle(at, rng.Range(0.8f, 1.6f), c);
    });
}

}  // namespace starsail::content
