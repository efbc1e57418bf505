// A shot of the player or of an enemy: whom it hurts is decided by the tag of what it touches.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace starsail {

class Projectile final : public engine::Component {
  public:
    double damage = 0;                         // set by the shooter
    bool enemyBullet = false;                  // template: an enemy shot
    bool destroyedByCollision = true;          // template: gone after its first hit
    bool isPooled = true;                      // template: removal deactivates
    const engine::Template* hitVFX = nullptr;  // template: a flash where a hit lands (pooled)

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Destruction();
};

}  // namespace starsail
