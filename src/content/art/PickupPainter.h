// The drops an enemy leaves: money a gold coin, Titanium a silver-blue hexagon, Diamonds a pale
// pink gem, each with a glow of its colour.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace starsail::content {

class PickupPainter final {
  public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // The drop of `kind`: 1 money, 2 Titanium, 3 Diamonds.
    static SpritePtr Drop(int kind);
};

}  // namespace starsail::content
