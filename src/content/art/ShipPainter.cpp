/*
 * Builds each picture from simple shapes, with y running down from the top edge, so a nose has the
 * smallest y. Later shapes cover earlier ones: hull first, then what lies on it. The ship, the
 * shield and the emblem then pass through ArtKit::Glow, while the minimap marks are returned as
 * painted, set off by a stroked outline.
 */
#include "content/art/ShipPainter.h"

#include <array>

#include "content/Palette.h"
#include "content/art/ArtKit.h"

namespace starsail::content {

using engine::Color;
using engine::SpritePainter;
using engine::Vector2;

namespace {

// Shared by ship and shield so that they keep their proportions: 128 pixels make about 0.91 units,
// the shield's 200 about 1.43.
constexpr float kShipPpu = 140;
constexpr float kMiniMapPpu = 64;

}  // namespace

ShipPainter::SpritePtr ShipPainter::Ship() {
    constexpr int n = 128;
    auto ship = ArtKit::Paint(n, n, kShipPpu, [](SpritePainter& p) {
        const float s = n;
        std::array<Vector2, 6> hull{Vector2{s * 0.5f, s * 0.06f}, {s * 0.86f, s * 0.84f},
                                    {s * 0.62f, s * 0.74f},       {s * 0.5f, s * 0.90f},
                                    {s * 0.38f, s * 0.74f},       {s * 0.14f, s * 0.84f}};
        p.FillPolygon(hull, kDeep);
        // The hull's outline drawn in, corner for corner, so a `kDeep` border shows around it; a
        // change to one list needs its match in the other.
        std::array<Vector2, 6> inner{Vector2{s * 0.5f, s * 0.14f}, {s * 0.78f, s * 0.78f},
                                     {s * 0.60f, s * 0.70f},       {s * 0.5f, s * 0.82f},
                                     {s * 0.40f, s * 0.70f},       {s * 0.22f, s * 0.78f}};
        p.FillPolygon(inner, kCyan);
        p.StrokePolygon(hull, 3.0f, kWhite);
        std::array<Vector2, 3> cockpit{
            Vector2{s * 0.5f, s * 0.30f}, {s * 0.57f, s * 0.56f}, {s * 0.43f, s * 0.56f}};
        p.FillPolygon(cockpit, kWhite);
        p.FillCircle({s * 0.5f, s * 0.86f}, s * 0.05f, Color::Hex(0xBFF6FF, 0.95f));
    });
    return ArtKit::Glow(ship, 6, 0.9f);
}

ShipPainter::SpritePtr ShipPainter::Shield() {
    constexpr int n = 200;
    auto shield = ArtKit::Paint(n, n, kShipPpu, [](SpritePainter& p) {
        // Clear in the middle, the tint grows to 0.28 at 92 pixels, just past the rim's line at
        // 90. The ship's farthest hull corner lies about 63 from its centre, so the rim clears it
        // when the two are centred together.
        p.FillRadialGradient({n / 2.f, n / 2.f}, n * 0.46f, Color::Hex(0x4FE3FF, 0.0f),
                             Color::Hex(0x4FE3FF, 0.28f));
        p.StrokeCircle({n / 2.f, n / 2.f}, n * 0.45f, 3.5f, Color::Hex(0xBFF6FF, 0.85f));
    });
    return ArtKit::Glow(shield, 5, 0.7f);
}

ShipPainter::SpritePtr ShipPainter::MiniMapShip() {
    return ArtKit::Paint(128, 128, kMiniMapPpu, [](SpritePainter& p) {
        const std::array<Vector2, 4> hull{Vector2{64, 6}, {112, 118}, {64, 92}, {16, 118}};
        p.FillPolygon(hull, Palette::kAccent);
        p.StrokePolygon(hull, 5, Color(1, 1, 1, 0.95f));
    });
}

ShipPainter::SpritePtr ShipPainter::MiniMapArrow() {
    return ArtKit::Paint(96, 72, kMiniMapPpu, [](SpritePainter& p) {
        const std::array<Vector2, 3> tip{Vector2{48, 4}, {92, 68}, {4, 68}};
        p.FillPolygon(tip, Palette::kGold);
        p.StrokePolygon(tip, 4, Color::Hex(0xFFF1B8));
    });
}

ShipPainter::SpritePtr ShipPainter::Emblem(int size) {
    // Shapes, stroke and glow are shares of the side, so the emblem keeps its look at another
    // size: at 256 the planet's radius is 51.2 and the glow 10.24.
    const float s = static_cast<float>(size);
    auto emblem = ArtKit::Paint(size, size, 100, [s](SpritePainter& p) {
        // The far planet with its ring.
        Vector2 planet{s * 0.62f, s * 0.34f};
        p.FillRadialGradient(planet, s * 0.2f, Color::Hex(0x7A5CFF), Color::Hex(0x2B1A6E));
        p.StrokeCircle(planet, s * 0.27f, s * 0.012f, Color::Hex(0xBFA8FF, 0.8f));
        // The ship: an arrowhead pointing up, cyan and white.
        std::array<Vector2, 4> hull{Vector2{s * 0.42f, s * 0.30f},
                                    {s * 0.60f, s * 0.82f},
                                    {s * 0.42f, s * 0.70f},
                                    {s * 0.24f, s * 0.82f}};
        // Painted after the planet, so the hull covers the ring where they cross.
        p.FillPolygon(hull, Palette::kAccent);
        std::array<Vector2, 3> cockpit{
            Vector2{s * 0.42f, s * 0.42f}, {s * 0.47f, s * 0.62f}, {s * 0.37f, s * 0.62f}};
        p.FillPolygon(cockpit, Color(1, 1, 1, 0.95f));
        p.FillCircle({s * 0.42f, s * 0.80f}, s * 0.05f, Color::Hex(0xFFB347, 0.9f));
    });
    return ArtKit::Glow(emblem, size * 0.04f, 0.8f);
}

}  // namespace starsail::content
