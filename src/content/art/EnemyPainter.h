// The enemies' pictures: the four kinds, their shots, the target star's ring and the route
// star's minimap dot. Warm colours, so that they read against the cyan ship.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace starsail::content {

class EnemyPainter final {
  public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Path enemies fly with their local y pointing backwards, so their noses are drawn at the
    // bottom of the picture; the follower faces its flight, nose at the top.
    // Kind 0: a slim orange dart with swept wings.
    static SpritePtr Dart();
    // Kind 1: a broad red bomber with two pods.
    static SpritePtr Bomber();
    // Kind 2: a magenta hunter, a crescent round a glowing eye.
    static SpritePtr Hunter();
    // Kind 3, the follower: a spiked red disc.
    static SpritePtr Follower();

    // A red-orange bolt.
    static SpritePtr Bolt();
    // An ember bomb.
    static SpritePtr Bomb();
    // A magenta homing diamond.
    static SpritePtr Homing();

    // Dashes of warm light round the target star.
    static SpritePtr TargetRing();
    // A white dot that the minimap tints.
    static constexpr float kDotUnits = 8;  // the dot's width in world units
    static SpritePtr Dot();
};

}  // namespace starsail::content
