/*
 * Draws the icons of ship parts, weapons and resources, the level-up button's face and the large
 * hangar picture of the ship. Every picture is painted when first shown, so the drawing lambdas
 * hold copies of the colours they use and must not refer to locals of the method that made them.
 * Icons are drawn in fractions of their side, with y running down, and share one helper for size
 * and glow. The hangar ship is instead laid out in tile positions, with y running up, and
 * converted point by point. The icon lists are indexed by part, weapon or resource number, so the
 * order of their slots matters to whoever reads them.
 */
#include "content/art/HangarPainter.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "content/Palette.h"
#include "content/art/ArtKit.h"
#include "progress/ClsShipMgr.h"

namespace starsail::content {

using engine::Color;
using engine::SpritePainter;
using engine::Vector2;
using SpritePtr = HangarPainter::SpritePtr;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kHull = Color::Hex(0x0E3A52, 0.92f);
constexpr Color kHullLight = Color::Hex(0x1D6A8A, 0.9f);

constexpr int kIcon = 128;

// An icon of kIcon pixels drawn by `draw` (its size in pixels given), with a soft glow; painted
// when first shown, since only the ship screen and its lists show them. `draw` keeps copies of
// what it reads.
SpritePtr Icon(std::function<void(SpritePainter&, float)> draw, float glow = 0.8f) {
    auto sprite = ArtKit::PaintLater(kIcon, kIcon, 100, [draw = std::move(draw)](SpritePainter& p) {
        draw(p, static_cast<float>(kIcon));
    });
    // The glow's radius follows the icon's size: 128 * 0.06 is about 7.7 pixels.
    return ArtKit::Glow(sprite, kIcon * 0.06f, glow);
}

// A regular polygon of `sides` corners, the first at angle `turn`.
std::vector<Vector2> Regular(Vector2 centre, float radius, int sides, float turn = 0) {
    std::vector<Vector2> pts;
    for (int i = 0; i < sides; ++i)
        pts.push_back(ArtKit::OnCircle(centre, radius, turn + 2 * kPi * i / sides));
    return pts;
}

void Coin(SpritePainter& p, Vector2 c, float r) {
    p.FillRadialGradient(c, r, Color::Hex(0xFFE9A0), Palette::kGold);
    p.StrokeCircle(c, r * 0.72f, r * 0.1f, Color::Hex(0xB7862A, 0.9f));
}

// `tip` is the nose and `len` the distance from it down to the base. The nose cone takes the first
// quarter and the fins start at 0.7 of the length, spreading to 2.2 times the half width. The
// flame hangs below the base, so the whole picture is `len` plus 1.9 half widths tall: a tip at
// 0.1 with length 0.62 and width 0.16 ends at about 0.87.
void Missile(SpritePainter& p, Vector2 tip, float len, float width) {
    const float w = width / 2;
    std::array<Vector2, 5> body{tip,
                                Vector2{tip.x + w, tip.y + len * 0.25f},
                                {tip.x + w, tip.y + len},
                                {tip.x - w, tip.y + len},
                                {tip.x - w, tip.y + len * 0.25f}};
    p.FillPolygon(body, kWhite);
    std::array<Vector2, 3> finL{Vector2{tip.x - w, tip.y + len * 0.7f},
                                {tip.x - w * 2.2f, tip.y + len},
                                {tip.x - w, tip.y + len}};
    std::array<Vector2, 3> finR{Vector2{tip.x + w, tip.y + len * 0.7f},
                                {tip.x + w * 2.2f, tip.y + len},
                                {tip.x + w, tip.y + len}};
    p.FillPolygon(finL, Palette::kAccent);
    p.FillPolygon(finR, Palette::kAccent);
    p.FillCircle({tip.x, tip.y + len + w}, w * 0.9f, Color::Hex(0xBFF6FF, 0.9f));
}

}  // namespace

std::vector<HangarPainter::SpritePtr> HangarPainter::PartIcons() {
    // Sized by the last part's index, so kPartAttackSpeed has to stay the largest of the part
    // numbers used below, or a write would run past the end.
    std::vector<SpritePtr> icons(ClsShipMgr::kPartAttackSpeed + 1);
    const Color cyan = Palette::kAccent;
    icons[ClsShipMgr::kPartShield] = Icon([=](SpritePainter& p, float s) {
        std::array<Vector2, 6> shield{Vector2{s * 0.5f, s * 0.1f}, {s * 0.85f, s * 0.22f},
                                      {s * 0.8f, s * 0.58f},       {s * 0.5f, s * 0.9f},
                                      {s * 0.2f, s * 0.58f},       {s * 0.15f, s * 0.22f}};
        p.FillPolygon(shield, cyan.WithAlpha(0.35f));
        p.StrokePolygon(shield, s * 0.06f, cyan);
        p.Line({s * 0.5f, s * 0.25f}, {s * 0.5f, s * 0.72f}, s * 0.05f, kWhite);
    });
    icons[ClsShipMgr::kPartAttack] = Icon([=](SpritePainter& p, float s) {
        const Vector2 c{s * 0.5f, s * 0.5f};
        p.StrokeCircle(c, s * 0.3f, s * 0.06f, cyan);
        // Each hair runs from outside the ring to 0.16 from the centre, crossing the ring at 0.3
        // and leaving a gap round the dot.
        p.Line({s * 0.5f, s * 0.08f}, {s * 0.5f, s * 0.34f}, s * 0.06f, kWhite);
        p.Line({s * 0.5f, s * 0.66f}, {s * 0.5f, s * 0.92f}, s * 0.06f, kWhite);
        p.Line({s * 0.08f, s * 0.5f}, {s * 0.34f, s * 0.5f}, s * 0.06f, kWhite);
        p.Line({s * 0.66f, s * 0.5f}, {s * 0.92f, s * 0.5f}, s * 0.06f, kWhite);
        p.FillCircle(c, s * 0.07f, Color::Hex(0xFF8A5C));
    });
    icons[ClsShipMgr::kPartArmor] = Icon([=](SpritePainter& p, float s) {
        // Both hexagons use the same centre and turn, so the band between them has an even width.
        auto outer = Regular({s * 0.5f, s * 0.5f}, s * 0.4f, 6, kPi / 6);
        auto inner = Regular({s * 0.5f, s * 0.5f}, s * 0.22f, 6, kPi / 6);
        p.FillPolygon(outer, kHullLight);
        p.StrokePolygon(outer, s * 0.06f, cyan);
        p.FillPolygon(inner, Color(0.85f, 0.95f, 1, 0.9f));
    });
    icons[ClsShipMgr::kPartGain] = Icon([=](SpritePainter& p, float s) {
        Coin(p, {s * 0.42f, s * 0.58f}, s * 0.3f);
        std::array<Vector2, 3> up{
            Vector2{s * 0.78f, s * 0.1f}, {s * 0.95f, s * 0.36f}, {s * 0.61f, s * 0.36f}};
        p.FillPolygon(up, cyan);
        // The shaft starts at 0.34, just inside the arrowhead's base at 0.36, so that no seam
        // shows.
        p.Line({s * 0.78f, s * 0.34f}, {s * 0.78f, s * 0.6f}, s * 0.08f, cyan);
    });
    icons[ClsShipMgr::kPartEnergy] = Icon([=](SpritePainter& p, float s) {
        // The corners go round the zigzag in order, down its left side and back up the right.
        // Swapping two would make the outline cross itself.
        std::array<Vector2, 6> bolt{Vector2{s * 0.58f, s * 0.06f}, {s * 0.24f, s * 0.56f},
                                    {s * 0.48f, s * 0.56f},        {s * 0.38f, s * 0.94f},
                                    {s * 0.78f, s * 0.42f},        {s * 0.54f, s * 0.42f}};
        p.FillPolygon(bolt, Color::Hex(0xFFF3B0));
        p.StrokePolygon(bolt, s * 0.03f, cyan);
    });
    icons[ClsShipMgr::kPartRepair] = Icon([=](SpritePainter& p, float s) {
        // Both bars measure 0.76 by 0.24 and are centred on 0.5, so they form an even cross.
        p.FillRoundedRect({s * 0.38f, s * 0.12f, s * 0.24f, s * 0.76f}, s * 0.06f,
                          Color::Hex(0x7CFFC4));
        p.FillRoundedRect({s * 0.12f, s * 0.38f, s * 0.76f, s * 0.24f}, s * 0.06f,
                          Color::Hex(0x7CFFC4));
        p.FillCircle({s * 0.5f, s * 0.5f}, s * 0.08f, kWhite);
    });
    icons[ClsShipMgr::kPartFlightSpeed] = Icon([=](SpritePainter& p, float s) {
        for (int i = 0; i < 3; ++i) {
            float y = s * (0.22f + 0.24f * i);
            std::array<Vector2, 3> chevron{
                Vector2{s * 0.2f, y + s * 0.2f}, {s * 0.5f, y}, {s * 0.8f, y + s * 0.2f}};
            // The top chevron is white; the two behind it fade, with alphas of 0.75 and 0.5.
            p.StrokePolygon(chevron, s * 0.07f, i == 0 ? kWhite : cyan.WithAlpha(1.f - 0.25f * i),
                            false);
        }
    });
    icons[ClsShipMgr::kPartAttackSpeed] = Icon([=](SpritePainter& p, float s) {
        for (int i = 0; i < 3; ++i) {
            float x = s * (0.28f + 0.22f * i);
            // Each column is a shot with its trail: three dashes of length 0.28, 0.1 and 0.06,
            // each thinner than the one above.
            p.Line({x, s * 0.14f}, {x, s * 0.42f}, s * 0.07f, kWhite);
            p.Line({x, s * 0.56f}, {x, s * 0.66f}, s * 0.05f, cyan);
            p.Line({x, s * 0.76f}, {x, s * 0.82f}, s * 0.04f, cyan.WithAlpha(0.6f));
        }
    });
    return icons;
}

std::vector<HangarPainter::SpritePtr> HangarPainter::WeaponIcons() {
    // Slots start as null pointers, and slot 8 is given no picture below, so a reader of the list
    // has to allow for null there.
    std::vector<SpritePtr> icons(10);
    const Color cyan = Palette::kAccent;
    icons[0] = Icon([=](SpritePainter& p, float s) {
        p.Line({s * 0.5f, s * 0.12f}, {s * 0.5f, s * 0.72f}, s * 0.1f, cyan);
        // A thin white line inside the wide cyan one, shorter by 0.04 at both ends, gives the beam
        // a bright core with a coloured edge all round.
        p.Line({s * 0.5f, s * 0.16f}, {s * 0.5f, s * 0.68f}, s * 0.04f, kWhite);
        p.FillCircle({s * 0.5f, s * 0.82f}, s * 0.08f, kWhite);
    });
    icons[1] = Icon([=](SpritePainter& p, float s) {
        const Vector2 base{s * 0.5f, s * 0.84f};
        for (float dx : {-0.3f, 0.f, 0.3f}) {
            Vector2 end{s * (0.5f + dx), s * 0.14f};
            p.Line(base, end, s * 0.08f, cyan);
            p.Line(base, end, s * 0.03f, kWhite);
        }
        // Drawn last, to cover the point where the three beams meet.
        p.FillCircle(base, s * 0.08f, kWhite);
    });
    icons[2] = Icon([=](SpritePainter& p, float s) {
        for (int i = 0; i < 14; ++i) {
            // Dividing by 13 makes `t` run from exactly 0 to 1 over the 14 dots. The angle then
            // covers 3.2 pi, or 1.6 turns, while the radius grows from 0.06 to 0.4 and the dots
            // from 0.025 to 0.06.
            float t = i / 13.f;
            float a = t * 3.2f * kPi;
            float r = s * (0.06f + 0.34f * t);
            p.FillCircle({s * 0.5f + r * std::cos(a), s * 0.5f + r * std::sin(a)},
                         s * (0.025f + 0.035f * t), i % 2 ? cyan : kWhite);
        }
    });
    icons[3] = Icon([=](SpritePainter& p, float s) {
        Missile(p, {s * 0.5f, s * 0.1f}, s * 0.62f, s * 0.16f);
    });
    icons[4] = Icon([=](SpritePainter& p, float s) {
        // The middle missile is longer and starts higher than the two beside it, which form a
        // mirrored pair at 0.22 and 0.78.
        Missile(p, {s * 0.5f, s * 0.08f}, s * 0.5f, s * 0.12f);
        Missile(p, {s * 0.22f, s * 0.26f}, s * 0.44f, s * 0.1f);
        Missile(p, {s * 0.78f, s * 0.26f}, s * 0.44f, s * 0.1f);
    });
    icons[5] = Icon([=](SpritePainter& p, float s) {
        p.FillRoundedRect({s * 0.34f, s * 0.08f, s * 0.32f, s * 0.74f}, s * 0.14f,
                          cyan.WithAlpha(0.7f));
        p.FillRoundedRect({s * 0.43f, s * 0.1f, s * 0.14f, s * 0.7f}, s * 0.07f, kWhite);
        p.FillCircle({s * 0.5f, s * 0.82f}, s * 0.13f, kWhite);
    });
    icons[6] = Icon([=](SpritePainter& p, float s) {
        const Vector2 c{s * 0.5f, s * 0.5f};
        for (int i = 0; i < 8; ++i) {
            float a = 2 * kPi * i / 8;
            // The spokes start at the centre, and the disc painted over them leaves mainly their
            // outer parts, from 0.24 to 0.4, as spikes.
            p.Line(c, {c.x + s * 0.4f * std::cos(a), c.y + s * 0.4f * std::sin(a)}, s * 0.06f,
                   cyan);
        }
        p.FillCircle(c, s * 0.24f, kHullLight);
        p.StrokeCircle(c, s * 0.24f, s * 0.05f, kWhite);
        p.FillCircle(c, s * 0.08f, Color::Hex(0xFF8A5C));
    });
    icons[7] = Icon([=](SpritePainter& p, float s) {
        for (int row = 0; row < 4; ++row)
            for (int col = -row; col <= row; col += 1) {
                float x = s * 0.5f + col * s * 0.13f;
                float y = s * (0.8f - 0.2f * row);
                p.FillCircle({x, y}, s * 0.045f, row % 2 ? cyan : kWhite);
            }
    });
    icons[9] = Icon(
        [=](SpritePainter& p, float s) {
            const Color dim = Palette::kTextDim.WithAlpha(0.7f);
            p.StrokeCircle({s * 0.5f, s * 0.5f}, s * 0.32f, s * 0.05f, dim);
            // Half the slash is about 0.31 long, so it ends just short of the ring's radius of
            // 0.32.
            p.Line({s * 0.28f, s * 0.72f}, {s * 0.72f, s * 0.28f}, s * 0.05f, dim);
        },
        0.3f);
    return icons;
}

std::vector<HangarPainter::SpritePtr> HangarPainter::ResourceIcons() {
    std::vector<SpritePtr> icons(3);
    icons[0] = Icon([](SpritePainter& p, float s) { Coin(p, {s * 0.5f, s * 0.5f}, s * 0.38f); });
    icons[1] = Icon([](SpritePainter& p, float s) {
        // No turn here, so this hexagon has flat sides at top and bottom, unlike the armour
        // icon's.
        auto hex = Regular({s * 0.5f, s * 0.5f}, s * 0.38f, 6);
        p.FillPolygon(hex, Palette::kTitanium);
        p.StrokePolygon(hex, s * 0.05f, kWhite);
        auto inner = Regular({s * 0.5f, s * 0.5f}, s * 0.18f, 6);
        p.FillPolygon(inner, Color::Hex(0x6E8FB8));
    });
    icons[2] = Icon([](SpritePainter& p, float s) {
        std::array<Vector2, 5> gem{Vector2{s * 0.5f, s * 0.88f},
                                   {s * 0.12f, s * 0.4f},
                                   {s * 0.3f, s * 0.16f},
                                   {s * 0.7f, s * 0.16f},
                                   {s * 0.88f, s * 0.4f}};
        p.FillPolygon(gem, Palette::kDiamond);
        p.StrokePolygon(gem, s * 0.04f, Color::Hex(0xFF9ACF));
        // The facets: a line across the widest part at 0.4, then two from the bottom point up to
        // it.
        p.Line({s * 0.12f, s * 0.4f}, {s * 0.88f, s * 0.4f}, s * 0.03f, Color::Hex(0xFF9ACF));
        p.Line({s * 0.5f, s * 0.88f}, {s * 0.4f, s * 0.4f}, s * 0.03f, Color::Hex(0xFF9ACF));
        p.Line({s * 0.5f, s * 0.88f}, {s * 0.6f, s * 0.4f}, s * 0.03f, Color::Hex(0xFF9ACF));
    });
    return icons;
}

HangarPainter::SpritePtr HangarPainter::LevelUpFace(Color top, Color bottom, Color rim) {
    constexpr int w = 360, h = 170;
    // The colours are captured by value, since the painting happens after the caller's arguments
    // are gone.
    return ArtKit::PaintLater(w, h, 100, [=](SpritePainter& p) {
        p.FillRoundedRect({4, 4, w - 8.f, h - 8.f}, 40, bottom);
        // A soft sheen on the upper half.
        p.FillRoundedRect({12, 10, w - 24.f, (h - 20.f) * 0.45f}, 30, top.WithAlpha(0.35f));
        p.StrokeRoundedRect({4, 4, w - 8.f, h - 8.f}, 40, 5, rim);
    });
}

// Drawn in tile-position units (two per pixel), the picture's centre at kHangarCentreY.
HangarPainter::SpritePtr HangarPainter::Hangar() {
    auto at = [](float x, float y) {
        // Maps a tile position to a pixel. Tile y runs up and picture y down, hence the
        // subtraction: the point (0, kHangarCentreY) lands in the middle of the picture, and a
        // higher y lands nearer the top. Only positions pass through here; radii and line widths
        // below are in pixels, so a radius of 62 covers 124 tile units.
        return Vector2{(x + kHangarW) * 0.5f, (kHangarH - (y - kHangarCentreY)) * 0.5f};
    };
    const Color cyan = Palette::kAccent;
    // Shown only in the hangar: painted when first shown there.
    auto sprite = ArtKit::PaintLater(kHangarW, kHangarH, 100, [=](SpritePainter& p) {
        // Engine glow behind the tail.
        p.FillRadialGradient(at(0, -600), 120, Color::Hex(0xBFF6FF, 0.8f), Color::Hex(0x4FE3FF, 0));
        p.FillRadialGradient(at(-150, -580), 70, Color::Hex(0xBFF6FF, 0.6f),
                             Color::Hex(0x4FE3FF, 0));
        p.FillRadialGradient(at(150, -580), 70, Color::Hex(0xBFF6FF, 0.6f),
                             Color::Hex(0x4FE3FF, 0));
        // One side of the outline, from the nose down to the tail. The first and last points must
        // stay on x = 0, because the mirroring below relies on it.
        std::vector<Vector2> half{{0, 500},    {110, 300},  {150, 120},  {200, 20},  {540, -110},
                                  {540, -290}, {300, -330}, {250, -520}, {90, -560}, {0, -520}};
        std::vector<Vector2> hull;
        for (const auto& v : half) hull.push_back(at(v.x, v.y));
        // Walks back from the tail to the nose with x negated, which closes the outline in order.
        // The two end points are skipped, since they lie on the axis and would be doubled: 10
        // points plus 8 mirrored ones make 18 corners.
        for (auto it = half.rbegin() + 1; it != half.rend() - 1; ++it)
            hull.push_back(at(-it->x, it->y));
        p.FillPolygon(hull, kHull);
        p.StrokePolygon(hull, 5, cyan);
        // Plating: a spine, the wing roots and the panels around the part sockets.
        std::vector<Vector2> spine{at(0, 430), at(70, 280), at(90, -460), at(-90, -460),
                                   at(-70, 280)};
        p.FillPolygon(spine, kHullLight.WithAlpha(0.55f));
        p.StrokePolygon(spine, 2.5f, cyan.WithAlpha(0.7f));
        // Multiplying x by `side` draws both wings from one set of numbers, so they cannot drift
        // apart.
        for (float side : {-1.f, 1.f}) {
            p.Line(at(side * 180, 20), at(side * 300, -330), 3, cyan.WithAlpha(0.6f));
            p.Line(at(side * 200, 20), at(side * 540, -110), 3, Color(1, 1, 1, 0.5f));
            p.StrokeCircle(at(side * 420, -190), 62, 3, cyan.WithAlpha(0.8f));
            p.Line(at(side * 520, -110), at(side * 520, -290), 4, Color(1, 1, 1, 0.7f));
        }
        p.StrokeCircle(at(0, 340), 66, 3, cyan.WithAlpha(0.8f));
        p.FillEllipse(at(0, 460), {16, 30}, Color(1, 1, 1, 0.85f));
    });
    // The tint makes the halo one accent colour; without it the halo would take the picture's own
    // colours.
    return ArtKit::Glow(sprite, 8, 0.9f, Palette::kAccent);
}

}  // namespace starsail::content
