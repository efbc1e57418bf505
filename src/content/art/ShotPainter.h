// The player's shots and what they light up: lasers, rockets, orbs, mines, the beam, and the
// sparks and rings of a burst.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace starsail::content {

class ShotPainter final {
  public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // A laser bolt: a bright capsule in `tint` with a white core.
    static SpritePtr Laser(engine::Color tint);
    // A white rocket with cyan fins and a flame.
    static SpritePtr Rocket();
    // A glowing orb `size` pixels across, white fading to `tint`: the swirl shot, the muzzle flash.
    static SpritePtr Orb(engine::Color tint, int size);
    // A mine: a deep disc with eight spikes.
    static SpritePtr Mine();
    // A column of the beam `width` pixels wide, brighter at its core; the stages lay wider,
    // paler columns over the first.
    static SpritePtr Beam(int width, engine::Color tint, float coreAlpha);
    // A spark of a burst: white fading to `tint`.
    static SpritePtr Spark(engine::Color tint);
    // The ring that grows out of a burst.
    static SpritePtr Ring(engine::Color tint);
};

}  // namespace starsail::content
