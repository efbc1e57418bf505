/*
 * Draws a pickup on a 72-pixel square as flat shapes laid one over another, then wraps it in a
 * glow. `kind` is tested twice, once for the shape and once for the glow's colour, and the two
 * tests must agree. 1 and 2 have branches of their own; other values get the gem and its colour.
 */
#include "content/art/PickupPainter.h"

#include <array>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "content/art/ArtKit.h"

namespace starsail::content {

using engine::Color;
using engine::SpritePainter;
using engine::Vector2;

PickupPainter::SpritePtr PickupPainter::Drop(int kind) {
    constexpr int kSize = 72;
    const Vector2 c{kSize / 2.f, kSize / 2.f};
    auto drop = ArtKit::Paint(kSize, kSize, 100, [&](SpritePainter& p) {
        if (kind == 1) {
            p.FillCircle(c, 26, Palette::kGold);
            p.StrokeCircle(c, 20, 3, Color::Hex(0xFFF1B8));
            p.FillRect({c.x - 3, c.y - 11, 6, 22}, Color::Hex(0xB07A10));
        } else if (kind == 2) {
            std::vector<Vector2> hex;
            // Corners stand 60 degrees apart; the 0.5236 turns the hexagon by 30 degrees, half a
            // step.
            for (int i = 0; i < 6; ++i)
                hex.push_back(
                    ArtKit::OnCircle(c, 27, 6.2831853f * static_cast<float>(i) / 6.f + 0.5236f));
            p.FillPolygon(hex, Palette::kTitanium);
            p.StrokePolygon(hex, 3, Color::Hex(0xEAF4FF));
            p.FillCircle(c, 8, Color::Hex(0x6A88A8));
        } else {
            const std::array<Vector2, 5> gem{Vector2{c.x, c.y + 28},
                                             {c.x - 26, c.y - 4},
                                             {c.x - 14, c.y - 20},
                                             {c.x + 14, c.y - 20},
                                             {c.x + 26, c.y - 4}};
            p.FillPolygon(gem, Palette::kDiamond);
            p.StrokePolygon(gem, 3, Color::Hex(0xFF9CCB));
            // Joins the two widest corners, at (10, 32) and (62, 32), so the crown reads apart
            // from the point below.
            p.Line({c.x - 26, c.y - 4}, {c.x + 26, c.y - 4}, 2, Color::Hex(0xFF9CCB, 0.8f));
        }
    });
    drop->name = "Drop" + std::to_string(kind);
    const Color glow =
        kind == 1 ? Palette::kGold : (kind == 2 ? Palette::kTitanium : Palette::kDiamond);
    return ArtKit::Glow(drop, 8, 0.9f, glow);
}

}  // namespace starsail::content
