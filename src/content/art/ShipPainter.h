// The player's ship in its pictures: the ship itself and its shield, its minimap marks, and
// the logo's emblem. Cyan and white, nose up.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace starsail::content {

class ShipPainter final {
  public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // The ship's colours, which its shots share.
    static constexpr engine::Color kCyan = engine::Color::Hex(0x4FE3FF);
    static constexpr engine::Color kWhite = engine::Color::Hex(0xF2FBFF);
    static constexpr engine::Color kDeep = engine::Color::Hex(0x1677A8);

    // A cyan arrowhead with white edges and cockpit.
    static SpritePtr Ship();
    // A faint bubble with a bright rim.
    static SpritePtr Shield();
    // The minimap's ship: a cyan arrowhead.
    static SpritePtr MiniMapShip();
    // The minimap's arrow at the target star: a gold chevron.
    static SpritePtr MiniMapArrow();
    // The logo screen's emblem, `size` pixels square: the ship under a ringed planet.
    static SpritePtr Emblem(int size);
};

}  // namespace starsail::content
