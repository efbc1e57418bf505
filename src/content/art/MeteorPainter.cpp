/*
 * Paints two families of rock through one routine: each public method fills in a Look, and Paint
 * turns it into a sprite with the random source it is handed. The route's rocks get a source of
 * their own apiece, while the backdrop's draw from the caller's. The picture depends on the order
 * of draws: corners first, then the stone's mix where there is one, then the pits. A draw added or
 * moved changes what comes after it.
 */
#include "content/art/MeteorPainter.h"

#include "content/art/ArtKit.h"
#include "engine/render/SpritePainter.h"

namespace starsail::content {

using engine::Color;
using engine::SpritePainter;
using engine::Vector2;

namespace {

constexpr uint64_t kRouteSeed = 7301;  // the first route rock's; each next one adds 1
constexpr int kRouteRocks = 4;
constexpr float kTurn = 6.2831853f;

}  // namespace

std::vector<MeteorPainter::SpritePtr> MeteorPainter::RouteRocks() {
    constexpr int kSize = 72;
    const Look look{.size = kSize,
                    .pixelsPerUnit = 80,
                    .corners = 11,
                    .fractionFirst = true,
                    .reachScale = kSize,
                    .reachMin = 0.3f,
                    .reachMax = 0.45f,
                    .stone = Color::Hex(0x7A6A5C),
                    .stoneTo = Color::Hex(0x8C8C96),
                    .pits = 4,
                    .pitSpread = 12,
                    .pitMin = 2.5f,
                    .pitMax = 6,
                    .pit = Color::Hex(0x3E342C, 0.8f),
                    .edge = Color::Hex(0xC8B8A8, 0.8f),
                    .glow = 4};
    std::vector<SpritePtr> out;
    for (int i = 0; i < kRouteRocks; ++i) {
        // A fresh source per rock, seeded 7301 to 7304, so a change in how many draws one rock
        // makes leaves the others as they are.
        engine::Random rng(kRouteSeed + static_cast<uint64_t>(i));
        out.push_back(Paint(look, rng));
    }
    return out;
}

// `reachScale` stays 1, so the reach is in pixels: corners lie 26 to 40 out from a centre at 48.
// Variant 0 takes 9 draws for its corners and 9 for its pits, from the caller's source; each
// further variant adds one.
MeteorPainter::SpritePtr MeteorPainter::Backdrop(engine::Random& rng, int variant) {
    return Paint({.name = "BGMeteor" + std::to_string(variant),
                  .size = 96,
                  .corners = 9 + variant,
                  .reachMin = 26,
                  .reachMax = 40,
                  .stone = Color::Hex(0x6A5A52),
                  .lit = true,
                  .pits = 3,
                  .pitSpread = 16,
                  .pitMin = 4,
                  .pitMax = 8,
                  .pit = Color::Hex(0x3A2E2A, 0.8f),
                  .edge = Color::Hex(0xD8C0A8, 0.5f),
                  .edgeOverPits = true},
                 rng);
}

MeteorPainter::SpritePtr MeteorPainter::Paint(const Look& look, engine::Random& rng) {
    const Vector2 c{look.size / 2.f, look.size / 2.f};
    std::vector<Vector2> rock;
    for (int i = 0; i < look.corners; ++i) {
        // Corner i of n lies at i/n of a turn. The route's rocks work the fraction out first,
        // the backdrop's the turn times i; the last bit differs, and each keeps its own so that
        // its pictures stay as they are.
        const float n = static_cast<float>(look.corners);
        const float a = look.fractionFirst ? i / n * kTurn : kTurn * static_cast<float>(i) / n;
        rock.push_back(
            ArtKit::OnCircle(c, look.reachScale * rng.Range(look.reachMin, look.reachMax), a));
    }
    // One mix for the whole rock. The draw is made only when `stoneTo` is set, so the backdrop's
    // rocks go from corners straight to pits.
    const Color stone =
        look.stoneTo ? ArtKit::Mix(look.stone, *look.stoneTo, rng.value()) : look.stone;
    // The lambda borrows `rock`, `stone` and `rng` by reference, so it must run before this method
    // returns.
    auto sprite = ArtKit::Paint(look.size, look.size, look.pixelsPerUnit, [&](SpritePainter& p) {
        p.FillPolygon(rock, stone);
        if (look.lit)
            p.FillRadialGradient({c.x - 10, c.y - 10}, 34, Color::Hex(0xB09A88, 0.8f),
                                 Color::Hex(0x4A3A34, 0));
        if (!look.edgeOverPits) p.StrokePolygon(rock, 2, look.edge);
        for (int i = 0; i < look.pits; ++i) {
            // Drawn one by one: the order of a call's arguments differs between compilers.
            const float r = rng.Range(look.pitMin, look.pitMax);
            const float x = c.x + rng.Range(-look.pitSpread, look.pitSpread);
            const float y = c.y + rng.Range(-look.pitSpread, look.pitSpread);
            p.FillCircle({x, y}, r, look.pit);
        }
        if (look.edgeOverPits) p.StrokePolygon(rock, 2, look.edge);
    });
    sprite->name = look.name;
    return look.glow > 0 ? ArtKit::Glow(sprite, look.glow, 0.35f) : sprite;
}

}  // namespace starsail::content
