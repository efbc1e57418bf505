// The bosses' pictures: five hulls, one for each band of boss levels, each with a white copy for
// its hit flash; the turret pods; the three kinds of boss shot; the arrow that points to the
// boss; and the icons of the training and boss list rows. Warm colours, as every enemy has.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace starsail::content {

class BossPainter final {
  public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    static constexpr int kKinds = 5;
    // World units across a boss's hull.
    static constexpr float kHullSize = 3.4f;

    // Hull `kind` (0..4), nose at the bottom of the picture as every enemy flies: 0 an amber
    // arrowhead, 1 a red twin hull, 2 a magenta hive of six petals, 3 a long crimson
    // dreadnought with spines, 4 a gold crown round a violet core.
    static SpritePtr Hull(int kind);
    // The same outline in white, laid over the hull for a frame or two when it is hit.
    static SpritePtr HullFlash(int kind);
    // A turret pod in light greys, tinted by the boss it sits on (TurretTint).
    static SpritePtr Turret();
    static engine::Color TurretTint(int kind);
    // The shot of turret kind 1 (an amber orb), 2 (a red lance) or 3 (a magenta star).
    static SpritePtr Shot(int kind);
    // A warm chevron pointing up.
    static SpritePtr Arrow();
    // The list rows' icons: a cyan target for training, a warm boss for the boss list.
    static SpritePtr TraningIcon();
    static SpritePtr BossIcon();
};

}  // namespace starsail::content
