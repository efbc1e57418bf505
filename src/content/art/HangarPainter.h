// The ship screen's pictures: the ship seen from above under its part tiles, the icons of
// parts, weapons and resources, and the level-up button's face.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace starsail::content {

class HangarPainter final {
  public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // The hangar's picture in pixels, and where its centre sits among the part tiles (in tile
    // units, two to a pixel).
    static constexpr int kHangarW = 560, kHangarH = 540;
    static constexpr float kHangarCentreY = -70;

    // The ship seen from above, nose up, with sockets where the part tiles sit.
    static SpritePtr Hangar();
    // Icons of parts by kind, 3..10 (0..2 are the turrets, shown by their weapons).
    static std::vector<SpritePtr> PartIcons();
    // Weapon icons by kind; element 9 shows an empty turret.
    static std::vector<SpritePtr> WeaponIcons();
    // Money, Titanium and Diamonds.
    static std::vector<SpritePtr> ResourceIcons();
    // The level-up button's face: a rounded plate in `bottom` with a sheen of `top`.
    static SpritePtr LevelUpFace(engine::Color top, engine::Color bottom, engine::Color rim);
};

}  // namespace starsail::content
