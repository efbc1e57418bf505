#include "content/art/PlanetPainter.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtKit.h"
#include "engine/render/SpritePainter.h"

namespace starsail::content {

using engine::Color;
using engine::Sprite;
using engine::SpritePainter;
using engine::Vector2;

namespace {

constexpr int kRouteSize = 176;
constexpr float kRoutePpu = 56;
constexpr uint64_t kRouteSeed = 4101;  // the first route star's; each next one adds 1
constexpr int kBackdropSize = 256;
constexpr float kBackdropPpu = 128;

}  // namespace

std::vector<PlanetPainter::SpritePtr> PlanetPainter::RouteWorlds() {
    struct World {
        unsigned base, second, rim;
        float bands;
        int spots;
        bool ring;
    };
    static const World worlds[] = {
        {0x2A6FD6, 0x3FBF6A, 0x8FD8FF, 0, 0, false},   // ocean world
        {0xC9763A, 0xF2C48A, 0xFFD9A8, 9, 0, false},   // banded giant
        {0x8A8F99, 0x4D525C, 0xCFD6E6, 0, 7, false},   // cratered rock
        {0xD9B36A, 0x9C6B34, 0xFFE7B0, 6, 0, true},    // ringed giant
        {0xB8E6FF, 0x6FA8DC, 0xE8FBFF, 0, 3, false},   // ice world
        {0x3A0F0A, 0xFF5A1F, 0xFF9A5A, 0, 5, false},   // lava world
        {0x6A3FB8, 0xD67FFF, 0xE6B8FF, 12, 1, false},  // violet storm giant
        {0xE0A85A, 0xB5652E, 0xFFCF8A, 0, 4, false},   // desert
        {0x2FA89C, 0x1B5E7A, 0x9CFFE8, 7, 0, true},    // teal ringed
        {0xD94A6A, 0x7A1E3A, 0xFFB0C8, 0, 6, false},   // rose rock
    };
    std::vector<SpritePtr> out;
    uint64_t seed = kRouteSeed;
    for (const auto& w : worlds) {
        // Each from its own random source, so each can wait until the star map shows it.
        out.push_back(Paint({.size = kRouteSize,
                             .pixelsPerUnit = kRoutePpu,
                             .detail = Detail::Close,
                             .radius = w.ring ? 0.3f : 0.42f,
                             .base = Color::Hex(w.base),
                             .second = Color::Hex(w.second),
                             .rim = Color::Hex(w.rim),
                             .bands = w.bands,
                             .spots = w.spots,
                             .ring = w.ring},
                            engine::Random(seed++)));
    }
    return out;
}

PlanetPainter::SpritePtr PlanetPainter::Backdrop(engine::Random& rng, int variant) {
    static const unsigned kLight[8] = {0x6FD6FF, 0xFFB36B, 0xB58CFF, 0x8CFFC1,
                                       0xFF8CB4, 0xFFE08C, 0x8CA8FF, 0xD0D6E8};
    static const unsigned kDark[8] = {0x123A6E, 0x6E2A12, 0x2E176E, 0x0F5A3A,
                                      0x6E1236, 0x6E4A12, 0x16246E, 0x3A3F52};
    const Color light = Color::Hex(kLight[variant % 8]), dark = Color::Hex(kDark[variant % 8]);
    const bool ring = variant % 3 == 1;
    const int bands = 2 + variant % 3;
    // The painting draws from a copy of the shared source, later; the shared one moves on now
    // past the two draws a band PaintDistant makes, so what is drawn after it stays the same.
    const engine::Random own = rng;
    for (int i = 0; i < 2 * bands; ++i) rng.NextU32();
    return Paint({.name = "BGPlanet" + std::to_string(variant),
                  .size = kBackdropSize,
                  .pixelsPerUnit = kBackdropPpu,
                  .detail = Detail::Distant,
                  .radius = (ring ? 64.f : 92.f) / kBackdropSize,
                  .base = dark,
                  .second = light,
                  .rim = light,
                  .bands = static_cast<float>(bands),
                  .ring = ring},
                 own);
}

PlanetPainter::SpritePtr PlanetPainter::Paint(const Look& look, engine::Random rng) {
    auto sprite = Sprite::Create(look.size, look.size, look.pixelsPerUnit);
    sprite->name = look.name;
    if (look.detail == Detail::Distant) {
        sprite->PaintLater([look, rng](Sprite& s) mutable { PaintDistant(s, look, rng); });
        return sprite;
    }
    sprite->PaintLater([look, rng](Sprite& s) mutable { PaintClose(s, look, rng); });
    return ArtKit::Glow(sprite, 10, 0.55f, look.rim);
}

// Each pixel of the disc: two octaves of noise between the body's colours (turned into
// stripes for a banded planet), darker spots, light from the upper left a little in front, and
// an atmosphere that lights the rim. A ring goes half behind the sphere, half in front.
void PlanetPainter::PaintClose(Sprite& sp, const Look& look, engine::Random& rng) {
    const int size = look.size;
    const float R = size * look.radius;
    const float ox = rng.Range(0.f, 50.f), oy = rng.Range(0.f, 50.f);
    struct Spot {
        float x, y, r;
    };
    std::vector<Spot> spots;
    for (int i = 0; i < look.spots; ++i)
        spots.push_back({rng.Range(-0.7f, 0.7f), rng.Range(-0.7f, 0.7f), rng.Range(0.06f, 0.18f)});
    const float c = size / 2.f;
    {
        SpritePainter p(sp);
        p.Clear();
        if (look.ring) {
            // The far half of the ring, behind the sphere.
            p.FillEllipse({c, c}, {R * 1.75f, R * 0.42f}, look.rim.WithAlpha(0.55f));
        }
    }
    if (look.ring) {
        // Cut the ellipse's hole: FillEllipse blends, so clear it by hand.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float dx = (x + 0.5f - c) / (R * 1.35f), dy = (y + 0.5f - c) / (R * 0.26f);
                if (dx * dx + dy * dy < 1) sp.SetPixel(x, y, {0, 0, 0, 0});
            }
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float nx = (x + 0.5f - c) / R, ny = (y + 0.5f - c) / R;
            const float d2 = nx * nx + ny * ny;
            if (d2 > 1.0f) continue;
            const float nz = std::sqrt(1 - d2);
            const float light = std::clamp(-0.55f * nx - 0.6f * ny + 0.58f * nz, 0.0f, 1.0f);
            float t = ArtKit::Noise(nx * 3 + ox, ny * 3 + oy) * 0.6f +
                      ArtKit::Noise(nx * 7 + oy, ny * 7 + ox) * 0.4f;
            if (look.bands > 0) t = 0.5f + 0.5f * std::sin(ny * look.bands + t * 2.4f);
            Color col = ArtKit::Mix(look.base, look.second, t);
            for (const auto& s : spots) {
                const float sx = nx - s.x, sy = ny - s.y;
                const float sd = std::sqrt(sx * sx + sy * sy);
                if (sd < s.r)
                    col = ArtKit::Mix(col, look.second, 0.35f + 0.4f * (1 - sd / s.r));
                else if (sd < s.r * 1.15f)
                    col = ArtKit::Mix(col, look.rim, 0.25f);
            }
            const float shade = 0.18f + 0.82f * light;
            col = {col.r * shade, col.g * shade, col.b * shade, 1};
            const float rim = std::pow(1 - nz, 3.0f);
            col = ArtKit::Mix(col, look.rim, rim * 0.8f);
            const float edge = std::clamp((1 - std::sqrt(d2)) * R, 0.0f, 1.0f);
            const Color under = sp.GetPixel(x, y);
            col.a = edge;
            sp.SetPixel(
                x, y,
                ArtKit::Mix(under, col.WithAlpha(1), edge).WithAlpha(std::max(under.a, edge)));
        }
    if (look.ring) {
        SpritePainter p(sp);
        // The near half of the ring, over the sphere's lower side.
        for (int i = 0; i <= 48; ++i) {
            const float a0 = i / 48.f * 3.14159265f, a1 = (i + 1) / 48.f * 3.14159265f;
            p.Line(ArtKit::OnCircle({c, c}, R, a0, {1.55f, 0.34f}),
                   ArtKit::OnCircle({c, c}, R, a1, {1.55f, 0.34f}), R * 0.16f,
                   look.rim.WithAlpha(0.7f));
        }
    }
}

// Discs shrinking towards the light, dark to light, each inside the last, so the shading never
// leaves the planet's outline; dark bands across, kept inside the disc; a thin ring over all.
// Two draws of `rng` a band and no others (Backdrop counts on it).
void PlanetPainter::PaintDistant(Sprite& sp, const Look& look, engine::Random& rng) {
    const float R = look.size * look.radius;
    const Color dark = look.base, light = look.second;
    const Vector2 c{look.size / 2.f, look.size / 2.f};
    SpritePainter p(sp);
    p.Clear();
    p.FillCircle(c, R + 6, look.rim.WithAlpha(0.18f));  // atmosphere
    constexpr int kSteps = 28;
    const Vector2 lightDir{-0.42f * R, -0.42f * R};
    for (int i = 0; i < kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float k = t * t * (3 - 2 * t);
        const Color col(dark.r + (light.r - dark.r) * k, dark.g + (light.g - dark.g) * k,
                        dark.b + (light.b - dark.b) * k, 1);
        p.FillCircle({c.x + lightDir.x * t, c.y + lightDir.y * t}, R * (1 - t * 0.92f), col);
    }
    for (int i = 0; i < static_cast<int>(look.bands); ++i) {
        const float y = rng.Range(-0.55f, 0.55f) * R;
        const float half = std::sqrt(std::max(0.f, R * R - y * y)) * 0.85f;
        p.FillEllipse({c.x, c.y + y}, {half, R * rng.Range(0.03f, 0.07f)}, dark.WithAlpha(0.3f));
    }
    if (look.ring) {
        std::vector<Vector2> pts;
        for (int i = 0; i <= 48; ++i)
            pts.push_back(
                ArtKit::OnCircle(c, R, 6.2831853f * static_cast<float>(i) / 48.f, {1.8f, 0.4f}));
        p.StrokePolygon(pts, 7, look.rim.WithAlpha(0.65f));
    }
}

}  // namespace starsail::content
