// A body that the player's shots can hurt: both enemy kinds now, the boss once it flies. A shot
// decides by the tag of what it touched whether to hurt it, then calls this.
#pragma once

#include "engine/core/Math.h"

namespace starsail {

class Damageable {
  public:
    virtual ~Damageable() = default;
    // A hit by a shot, mine or rocket at `hitPos`.
    virtual void GetDamage(double damage, engine::Vector3 hitPos) = 0;
    // A beam hit, counted at most once per `frequency` seconds.
    virtual void GetIndestructibleDamage(float frequency, double damage) = 0;
};

}  // namespace starsail
